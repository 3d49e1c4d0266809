// The preview's list of parameters and values, in which a result code can be shown as a red row.
#pragma once

#include "foundation/language/ui_language.h"
#include "ui/window/window_impl.h"

class ResultListView : public CWindowImpl
{
public:
    static constexpr int kLabelColumn = 0;
    static constexpr int kValueColumn = 1;
    static constexpr int kNoRow = -1;

    // The list's notifications must be reflected to it.
    bool Create(HWND parent);
    void SetColumns(const CUiLanguage* language);

    int ColumnWidth(int column) const { return static_cast<int>(Send(LVM_GETCOLUMNWIDTH, column)); }
    void SetColumnWidths(int labels, int values) const;

    // A third for the labels, and the rest for the values.
    void SetDefaultColumnWidths() const;

    // The new row's index, or kNoRow.
    int AddRow(const wchar_t* label, const wchar_t* value) const;
    void AddBlankRow() { m_blankRow = AddRow(L"", L""); }

    // Takes the place of the blank row, if there is one.
    void AddResultRow(ResultCode code);
    int ResultRow() const { return m_resultRow; }

    void Clear();

private:
    MessageResult ProcessWindowMessage(const Message& message) override;

    // `action` is LVM_INSERTITEMW or LVM_SETITEMW.
    int PutCell(UINT action, int row, int column, const wchar_t* text) const;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw) const;
    void EraseBackground(HDC dc) const;

    const CUiLanguage* m_language = nullptr;
    bool m_isAnsi = false;
    int m_blankRow = kNoRow;
    int m_resultRow = kNoRow;
};
