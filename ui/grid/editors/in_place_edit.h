// The grid's editor for texts and numbers.
#pragma once

#include "ui/grid/editors/in_place_editor.h"

class CInPlaceEdit : public CInPlaceEditor
{
public:
    bool Show(const EditedCell& cell);

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    Selection GetSelection() const override;
    void SetSelection(Selection selection) const override;
};
