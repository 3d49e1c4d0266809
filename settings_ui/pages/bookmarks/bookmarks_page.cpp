/*
 * Runs the settings page on which the user builds a tree of heading rules. The page owns the
 * template, while the tree view's entries and the rule editor hold bare pointers into it. A new
 * selection in the tree makes the editor store its controls into the old rule and show the new
 * one. Whatever frees items therefore first detaches the editor, then removes the tree entries,
 * and only then touches the template. The template reaches the settings through
 * SaveCurrentTemplate, which collects the editor's pending values first.
 */
#include "resources/bookmarks/ids.h"
#include "settings_ui/dialogs/bookmark_list_dialog.h"
#include "settings_ui/pages/bookmarks/rule_editor.h"
#include "settings_ui/pages/bookmarks/template_tree.h"
#include "settings_ui/pages/factories.h"

namespace
{

constexpr const wchar_t* kDisplayModes[] = {L"All opened", L"All closed", L"Defined by item", L"Open to Node level"};
// This and kOpenToLevel are indexes into kDisplayModes and have to follow its order.
constexpr int32_t kDefinedByItem = 2;
constexpr int32_t kOpenToLevel = 3;

constexpr wchar_t kEnabledKey[] = L"Bookmarks.Enabled";
constexpr wchar_t kDisplayModeKey[] = L"Bookmarks.DisplayMode";
constexpr wchar_t kLevelKey[] = L"Bookmarks.UpToLevel";
constexpr wchar_t kTemplateKey[] = L"Bookmarks.Template";

constexpr int32_t kFirstLevel = 1;
constexpr NumberRange kLevels = {kFirstLevel, 99, kFirstLevel};

// The level field has no binding, so LoadControls and Save handle it themselves. The two entries
// with Write::Both are those whose keys UpdateEnableStates reads back while the page is open.
constexpr Binding kBindings[] = {
    BindCheck(IDC_BOOKMARKS_ENABLED, kEnabledKey, Write::Both),
    BindCheck(IDC_BOOKMARKS_MULTI_LINE, L"Bookmarks.AllowMultiLine"),
    BindCheck(IDC_BOOKMARKS_TITLE_AS_ROOT, L"Bookmarks.DocTitleAsRoot"),
    BindCheck(IDC_BOOKMARKS_MATCH_LEVEL, L"Bookmarks.MatchLevel"),
    BindList(IDC_BOOKMARKS_MODE, kDisplayModeKey, kDisplayModes, Write::Both),
};

class CBookmarksPage : public CSettingsPage
{
public:
    explicit CBookmarksPage(const PageSite& site) : CSettingsPage(site, kBindings) {}

    bool Save() override;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    void FillLists() override;
    void LoadControls() override;
    void UpdateEnableStates() override;
    void OnBoundControlChanged(int controlId) override;
    NumericFields GetNumericFields() override { return m_editor.Fields(); }

    MessageResult OnTreeNotification(const Message& message);
    void EditSelectedItem();
    void AddItem();
    void RemoveItem();

    ParamRef StoredTemplates() const { return Settings().Find(L"BookmarkTemplates"); }
    void ShowTemplate(ParamRef stored);
    void LoadCurrentTemplate();
    void SaveCurrentTemplate();
    void SaveNamedTemplate();
    void LoadNamedTemplate();

    BookmarkTemplate m_template;
    bool m_templateComplete = true; // one that ran out of memory must not replace the stored one
    CTemplateTree m_tree;
    CBookmarkRuleEditor m_editor{*this};
};

bool CBookmarksPage::Save()
{
    SaveCurrentTemplate();
    // Whatever was typed is brought into the range 1 to 99 before it is stored.
    Settings().SetInt(kLevelKey, kLevels.Clamp(ReadDlgItemInt(*this, IDC_BOOKMARKS_LEVEL)));
    return CSettingsPage::Save();
}

MessageResult CBookmarksPage::ProcessWindowMessage(const Message& message)
{
    if (const MessageResult result = OnTreeNotification(message))
        return result;
    // The base method is called by its full name because the override below lets only two controls
    // through, and would swallow the criteria and sizes that the editor reports.
    if (m_editor.OnChange(message))
        CSettingsPage::OnBoundControlChanged(message.CommandId());
    else if (message.IsCommand(IDC_BOOKMARKS_ADD))
        AddItem();
    else if (message.IsCommand(IDC_BOOKMARKS_REMOVE))
        RemoveItem();
    else if (message.IsCommand(IDC_BOOKMARKS_SAVE))
        SaveNamedTemplate();
    else if (message.IsCommand(IDC_BOOKMARKS_LOAD))
        LoadNamedTemplate();
    else if (!IsChoiceOfStoredEntry(message))
        return CSettingsPage::ProcessWindowMessage(message);
    return 0;
}

void CBookmarksPage::OnInitDialog()
{
    m_tree.Attach(Item(IDC_BOOKMARKS_TREE));
    m_editor.Attach();
}

void CBookmarksPage::FillLists()
{
    CSettingsPage::FillLists();
    m_editor.FillLists();
}

void CBookmarksPage::LoadControls()
{
    CSettingsPage::LoadControls();
    SetUpDown(Item(IDC_BOOKMARKS_LEVEL_SPIN), kLevels, Settings().GetInt(kLevelKey));
    LoadCurrentTemplate();
}

void CBookmarksPage::UpdateEnableStates()
{
    // The states come from the settings and not from the controls, so a changed key has to be
    // written before this runs.
    const bool enabled = Settings().GetBool(kEnabledKey);
    const int32_t mode = Settings().GetInt(kDisplayModeKey);
    const auto levelField = {IDC_BOOKMARKS_LEVEL_LABEL, IDC_BOOKMARKS_LEVEL, IDC_BOOKMARKS_LEVEL_SPIN};
    EnableItems({IDC_BOOKMARKS_MULTI_LINE, IDC_BOOKMARKS_TITLE_AS_ROOT, IDC_BOOKMARKS_MATCH_LEVEL,
                 IDC_BOOKMARKS_MODE_LABEL, IDC_BOOKMARKS_MODE, IDC_BOOKMARKS_TEMPLATE_GROUP, IDC_BOOKMARKS_TREE,
                 IDC_BOOKMARKS_ADD, IDC_BOOKMARKS_DETECTION_GROUP, IDC_BOOKMARKS_DISPLAY_GROUP, IDC_BOOKMARKS_LOAD},
                enabled);
    EnableItems(levelField, enabled);
    // The level only means something in the mode "Open to Node level", so in the others the field
    // is hidden and not just disabled.
    ShowItems(levelField, enabled && mode == kOpenToLevel);
    EnableItems({IDC_BOOKMARKS_REMOVE}, enabled && m_tree.SelectedItem());
    EnableItems({IDC_BOOKMARKS_SAVE}, enabled && !m_template.items.IsEmpty());
    m_editor.UpdateEnableStates(enabled, mode == kDefinedByItem);
}

// The other check boxes wait for Save without reporting anything.
void CBookmarksPage::OnBoundControlChanged(int controlId)
{
    if (controlId == IDC_BOOKMARKS_ENABLED || controlId == IDC_BOOKMARKS_MODE)
        CSettingsPage::OnBoundControlChanged(controlId);
}

MessageResult CBookmarksPage::OnTreeNotification(const Message& message)
{
    if (message.IsNotification(IDC_BOOKMARKS_TREE, TVN_SELCHANGEDW))
    {
        // Filling, clearing and deleting move the selection too. Those notifications are skipped,
        // as the items behind them may be about to go; the code that caused them calls
        // EditSelectedItem when it is done.
        if (!IsLoading())
            EditSelectedItem();
        return 0;
    }
    if (message.IsNotification(IDC_BOOKMARKS_TREE, TVN_BEGINLABELEDITW))
    {
        m_tree.OnBeginLabelEdit();
        // FALSE lets the tree view go on with the edit; TRUE would cancel it.
        return FALSE;
    }
    if (message.IsNotification(IDC_BOOKMARKS_TREE, TVN_ENDLABELEDITW))
    {
        const bool renamed = m_tree.OnEndLabelEdit(message.As<NMTVDISPINFOW>().item);
        if (renamed)
            NotifySheetModified();
        // For this notification TRUE makes the tree view keep the new label, and FALSE brings the
        // old one back, so label and title stay the same.
        return renamed;
    }
    return kNotHandled;
}

void CBookmarksPage::EditSelectedItem()
{
    BookmarkTemplateItem* const item = m_tree.SelectedItem();
    // The rule lies inside the item, so the pointer is good only as long as the item lives.
    // Without a selection the editor gets null and its controls are disabled by the call that
    // follows.
    m_editor.Edit(item ? &item->rule : nullptr);
    UpdateEnableStates();
}

void CBookmarksPage::AddItem()
{
    // The new item copies its parent's rule, and the parent is the selected item, whose latest
    // values may still be in the controls only.
    m_editor.Store();
    BookmarkTemplateItem* const item = BookmarkTemplate_AddItem(m_template, m_tree.SelectedItem());
    if (!item)
    {
        SimpleBeep();
        return;
    }
    if (item->parent)
        item->rule = item->parent->rule;
    // Depth counts from 0 and the title from 1: a top-level item becomes "Level 1" and its child
    // "Level 2".
    item->title = FormatText(L"Level %d", item->depth + kFirstLevel);
    // Selecting the new entry sends TVN_SELCHANGED, which brings the item's rule into the editor.
    // The rule and title have to be set before that.
    if (m_tree.AddBelowSelection(*item))
        NotifySheetModified();
    else
        BookmarkTemplateItem_Free(m_template, *item);
}

void CBookmarksPage::RemoveItem()
{
    BookmarkTemplateItem* const item = m_tree.SelectedItem();
    if (!item)
        return;
    {
        // While this guard lives, the selection change caused by the deletion is ignored. It ends
        // with the block, before EditSelectedItem shows whichever item is selected next.
        const auto loading = Loading();
        // Edit still writes the controls into the old rule, so it has to come before the item is
        // freed. The tree entry goes next, since it points at the item.
        m_editor.Edit(nullptr);
        m_tree.DeleteSelection();
        BookmarkTemplateItem_Free(m_template, *item);
    }
    // A button that is disabled with the focus on it takes the keyboard with it.
    if (!m_tree.SelectedItem() && Item(IDC_BOOKMARKS_REMOVE).HasFocus())
        Item(IDC_BOOKMARKS_ADD).Focus();
    EditSelectedItem();
    NotifySheetModified();
}

// Null gives an empty template without a name.
void CBookmarksPage::ShowTemplate(ParamRef stored)
{
    {
        const auto loading = Loading();
        // The old items are still alive here, as the editor stores into one of them when it lets
        // go. BookmarkTemplate_Load frees them, so the tree is emptied in between.
        m_editor.Edit(nullptr);
        m_tree.Clear();
        // After a failure the part that was loaded is still shown, but the flag keeps
        // SaveCurrentTemplate from writing it over the full one.
        m_templateComplete = BookmarkTemplate_Load(m_template, stored);
        m_tree.Fill(m_template.items);
    }
    EditSelectedItem();
}

void CBookmarksPage::LoadCurrentTemplate()
{
    const wchar_t* const name = Settings().GetString(kTemplateKey);
    // An empty name is not looked up, as a stored entry without a name could match it.
    const std::optional<uint32_t> index = *name ? FindBookmarkTemplate(StoredTemplates(), name) : std::nullopt;
    if (!index)
        Settings().SetString(kTemplateKey, L"");
    ShowTemplate(index ? StoredTemplates().GetItem(*index) : ParamRef());
}

void CBookmarksPage::SaveCurrentTemplate()
{
    if (!m_templateComplete)
        return;
    m_editor.Store();
    if (m_template.name.IsEmpty())
        m_template.name = kDefaultTemplateName;
    // Names are compared without regard to case, so saving "invoice" replaces a stored "Invoice"
    // and takes over the new spelling.
    BookmarkTemplate_Save(m_template, FindOrAddBookmarkTemplate(StoredTemplates(), m_template.name.Text()));
    Settings().SetString(kTemplateKey, m_template.name.View());
}

void CBookmarksPage::SaveNamedTemplate()
{
    CBookmarkListDialog dialog(Language(), CBookmarkListDialog::Mode::Save, StoredTemplates(), m_template.name);
    if (!dialog.Run() || !m_templateComplete)
        return;
    // SaveCurrentTemplate writes to the template of this name, so setting it first turns the save
    // into a "save as". The page goes on with the new name.
    m_template.name = dialog.Name();
    dialog.ChosenTemplate().Find(L"Comment").ResetToDefault(); // all else of a template that is replaced is written
    SaveCurrentTemplate();
}

void CBookmarksPage::LoadNamedTemplate()
{
    CBookmarkListDialog dialog(Language(), CBookmarkListDialog::Mode::Load, StoredTemplates(), m_template.name);
    if (!dialog.Run())
        return;
    ShowTemplate(dialog.ChosenTemplate());
    // The name is taken from the loaded template, so LoadCurrentTemplate finds the same one the
    // next time.
    Settings().SetString(kTemplateKey, m_template.name.View());
}

} // namespace

Owned<CSettingsPage> CreateBookmarksPage(const PageSite& site)
{
    return MakeOwned<CBookmarksPage>(site);
}
