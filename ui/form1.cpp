/*
 * Builds the main window and runs the create command. The constructor makes the controls in a
 * fixed order and then wires their handlers. Button1Click tests the count fields and builds a
 * TCreationRequest from the fields and the picked folder. It plans the batch and may ask first. It
 * then runs CreateFolderBatch on the window's own thread with the window disabled and reports from
 * the JudgeBatch verdict. UpdateCreatePreview repeats the same count test and request building, so
 * Button1's tooltip matches what a click would do. The quit-after-creating option is loaded when
 * the window is created and stored when it closes.
 */
#include "ui/form1.h"

#include <QColor>
#include <memory>
#include "platform/system_error.h"

#include "core/batch_plan.h"
#include "core/batch_size.h"
#include "core/batch_verdict.h"
#include "core/count_validation.h"
#include "core/creation_request.h"
#include "core/folder_batch.h"
#include "core/key_filters.h"
#include "platform/exceptions.h"
#include "settings/auto_close.h"
#include "ui/create_preview.h"
#include "ui/design_colour.h"
#include "ui/design_font.h"
#include "ui/form2.h"
#include "ui/shown_number.h"
#include "vcl/accessible_roles.h"
#include "vcl/bevel.h"
#include "vcl/button.h"
#include "vcl/check_box.h"
#include "vcl/directory_list_box.h"
#include "vcl/drive_combo_box.h"
#include "vcl/edit.h"
#include "vcl/label.h"
#include "vcl/main_menu.h"
#include "vcl/menu_item.h"
#include "vcl/message_box.h"
#include "vcl/panel.h"
#include "vcl/plain_tool_tip.h"
#include "vcl/window_system.h"

namespace kazeruno {

using namespace vcl;

namespace {

// The button's caption is kept here because ShowIdle must restore it after ShowBusy replaces it.
const QString kCreateCaption = QStringLiteral("作成する");
const QString kParentCountWarning =
    QStringLiteral("親フォルダの作成数は1～9999までに設定してください。");
const QString kChildCountWarning =
    QStringLiteral("子フォルダの作成数は1～9999までに設定してください。");
const QColor kBlack(0, 0, 0);

// The edit takes its accessible name from its label's caption, and the label gets the edit as its
// focus control.
TEdit* NewEdit(QWidget* parent, const QString& text, QRect bounds, TLabel* caption) {
    auto* edit = new TEdit(parent);
    edit->SetText(text);
    edit->SetBounds(bounds);
    edit->setAccessibleName(caption->Caption());
    caption->SetFocusControl(edit);
    return edit;
}

// Keeps a screen reader answered while the batch holds the window's thread,
// so that it can speak the busy captions it was told of.
class TAnsweringObserver : public TBatchObserver {
  public:
    // Each folder report pumps pending accessibility requests, and the method returns true every
    // time.
    bool OnFolder(const TFolderReport&) override {
        AnswerAccessibility();
        return true;
    }
};

// QString::toStdString encodes as UTF-8, so every field reaches the core as UTF-8 bytes.
std::string Utf8(const TEdit* edit) {
    return edit->Text().toStdString();
}

// Why the batch ended before its end, as the first line of the report; "" when it went through.
QString StopReason(TBatchEnd end) {
    // For the remaining ends the report has no first line. The count and the reason lines carry it
    // alone.
    switch (end) {
        case TBatchEnd::TargetRefused:
            return QStringLiteral("作成先のフォルダにはフォルダを作成できません。");
        case TBatchEnd::QuotaExceeded:
            return QStringLiteral("ディスククォータを超えたため、作成を中止しました。");
        case TBatchEnd::FileSystemFull:
            return QStringLiteral("ファイルシステムの空きがなくなったため、作成を中止しました。");
        case TBatchEnd::ReadOnly:
            return QStringLiteral(
                "作成先のファイルシステムが読み取り専用のため、作成を中止しました。");
        case TBatchEnd::TargetLost:
            return QStringLiteral(
                "作成先のフォルダにフォルダを作成できなくなったため、作成を中止しました。");
        case TBatchEnd::DescriptorLimit:
            return QStringLiteral(
                "同時に開けるファイルの数が上限に達したため、作成を中止しました。");
        case TBatchEnd::Done:
        case TBatchEnd::SomeFailed:
        case TBatchEnd::NameTooLong:
        case TBatchEnd::OutputFailed:
        case TBatchEnd::Interrupted:
            break;
    }
    return {};
}

// The system's reason for error, as the report's last line.
QString Reason(int error) {
    return QStringLiteral("理由: %1。").arg(QString::fromStdString(SystemReasonUtf8(error)));
}

// The notice after a batch that did not make every folder: why it stopped,
// how many were not made, which came first and why.
QString FailureReport(const TBatchVerdict& verdict) {
    QString report;
    if (const QString stopped = StopReason(verdict.End); !stopped.isEmpty())
        report = stopped + u'\n';
    report += QStringLiteral("%1 個のフォルダを作成できませんでした。")
                  .arg(ShownNumber(verdict.NotDone()));
    // The refused target is named together with the verdict's own Error, and the function returns
    // before the first-failure lines.
    if (verdict.End == TBatchEnd::TargetRefused) {
        // Nothing was attempted: the target itself is the one to look at.
        report += u'\n' + QStringLiteral("作成先: ") + QString::fromStdString(verdict.Where) +
                  u'\n' + Reason(verdict.Error);
        return report;
    }
    // When no failed path is known, the verdict's overall Error is the reason. When one is known,
    // its own error is the reason, and its path comes before the reason.
    const int error = verdict.FirstFailurePath.empty() ? verdict.Error : verdict.FirstFailureError;
    if (!verdict.FirstFailurePath.empty())
        report += u'\n' + QStringLiteral("作成できなかった最初のフォルダ: ") +
                  QString::fromStdString(verdict.FirstFailurePath);
    return report + u'\n' + Reason(error);
}

// What the user is told of a count outcome: the refusal's text, empty when accepted.
QString CountsRefusal(const TCountsResult& counts) {
    // A non-integer count takes the text of the EConvertError that Button1Click throws for it, so
    // the preview and the error display agree.
    switch (counts.Outcome) {
        case TCountsOutcome::ParentCountRefused:
            return kParentCountWarning;
        case TCountsOutcome::ChildCountRefused:
            return kChildCountWarning;
        case TCountsOutcome::CountNotInteger:
            return QString::fromStdString(EConvertError::MessageFor(counts.NotInteger));
        case TCountsOutcome::CountsAccepted:
            break;
    }
    return QString();
}

// The question before a batch that should not start by accident, "" for any
// other: what will be made, the one reason to think twice, then the question.
QString SizeQuestion(const TBatchSizeCheck& check) {
    // Only one concern is ever voiced, and None asks nothing. For Large, the result is the total
    // line, then the reason, a blank line, and "続けますか？".
    QString reason;
    switch (check.Concern) {
        case TBatchSizeConcern::None:
            return {};
        case TBatchSizeConcern::BeyondFreeEntries:
            // What runs out is the file system's room for entries, not the computer's.
            reason = QStringLiteral(
                         "作成先のファイルシステムには、ファイルやフォルダをあと %1 個しか"
                         "作成できません。使い切ると、そのファイルシステムには新しいファイルを"
                         "保存できなくなります。")
                         .arg(ShownNumber(check.FreeEntries));
            break;
        case TBatchSizeConcern::Large:
            reason = QStringLiteral(
                         "フォルダの数が %1 個を超えるため、終わるまでに長い時間が"
                         "かかります。その間、このウィンドウは操作できません。")
                         .arg(ShownNumber(kLargeBatchFolders));
            break;
    }
    return QStringLiteral("%1 個のフォルダを作成します。\n").arg(ShownNumber(check.Total)) +
           reason + QStringLiteral("\n\n続けますか？");
}

}  // namespace

// SetTabOrder needs every control to exist, and ConnectHandlers needs every menu item. The fields
// get their texts before OnChange is wired, so the first preview is computed directly afterwards.
TForm1::TForm1() {
    CreateWindowFrame();
    CreateNameFields();
    CreateChildPanel();
    CreateCommandAndOption();
    CreateFolderPicker();
    CreateMenu();
    SetTabOrder();
    ConnectHandlers();
    UpdateCreatePreview();
    SetClientSize(577, 393);
    SetPosition(192, 117);
}

void TForm1::CreateWindowFrame() {
    setObjectName(QStringLiteral("Form1"));
    SetCaption(kProgramTitle);
    SetBorderStyle(TBorderStyle::Sizeable);
    UseButtonFaceColour();
    SetFont(DesignFont(12));
}

void TForm1::CreateNameFields() {
    QWidget* client = Client();
    Label3 = NewLabel(client, QStringLiteral("先頭文字列"), {8, 11, 60, 12});
    Label3->SetFontColour(kBlack);
    // Edit1, Edit3 and Edit2 stack at y 8, 32 and 56, the same order SetTabOrder gives them.
    Edit1 = NewEdit(client, QString(), {80, 8, 193, 20}, Label3);
    Label2 = NewLabel(client, QStringLiteral("後尾文字列"), {8, 35, 60, 12});
    Label2->SetFontColour(kBlack);
    Edit3 = NewEdit(client, QString(), {80, 32, 193, 20}, Label2);
    Label4 = NewLabel(client, QStringLiteral("作成数"), {8, 59, 36, 12});
    Label4->SetFontColour(kDesignBlue);
    Edit2 = NewEdit(client, QStringLiteral("1"), {80, 56, 49, 20}, Label4);
    kocheck = new TCheckBox(client);
    kocheck->SetCaption(QStringLiteral("作成したフォルダの中に子フォルダを作成する"));
    kocheck->SetBounds(8, 88, 265, 17);
}

void TForm1::CreateChildPanel() {
    Panel2 = new TPanel(Client());
    Panel2->SetBounds(8, 112, 273, 113);
    Panel2->setAccessibleName(QStringLiteral("子フォルダの作成条件"));
    Label1 = NewLabel(Panel2, QStringLiteral("子フォルダの作成条件"), {73, 9, 115, 12});
    Label7 = NewLabel(Panel2, QStringLiteral("先頭文字列"), {8, 40, 60, 12});
    edit4 = NewEdit(Panel2, QString(), {72, 37, 193, 20}, Label7);
    Label8 = NewLabel(Panel2, QStringLiteral("後尾文字列"), {8, 64, 60, 12});
    Edit5 = NewEdit(Panel2, QString(), {72, 61, 193, 20}, Label8);
    Label9 = NewLabel(Panel2, QStringLiteral("作成数"), {8, 88, 36, 12});
    Label9->SetFontColour(kDesignBlue);
    Edit6 = NewEdit(Panel2, QStringLiteral("1"), {72, 85, 49, 20}, Label9);
    // Same captions as the parent fields; the panel's title tells a screen reader which.
    for (TEdit* edit : {edit4, Edit5, Edit6})
        edit->setAccessibleDescription(Label1->Caption());
    // The panel starts hidden. kocheckClick shows it whenever kocheck is checked.
    Panel2->SetVisible(false);
}

void TForm1::CreateCommandAndOption() {
    QWidget* client = Client();
    Button1 = new TButton(client);
    Button1->SetCaption(kCreateCaption);
    Button1->SetBounds(8, 232, 273, 81);
    Button1->SetFont(DesignFont(27, true));
    Bevel1 = new TBevel(client);
    Bevel1->SetBounds(8, 320, 273, 65);
    Label5 = NewLabel(client, QStringLiteral("オプション"), {24, 328, 61, 15});
    Label5->SetFont(DesignFont(15));
    CheckBox1 = new TCheckBox(client);
    CheckBox1->SetCaption(QStringLiteral("作成したらすぐにソフトを終了する"));
    CheckBox1->SetBounds(16, 344, 217, 33);
}

void TForm1::CreateFolderPicker() {
    Panel1 = new TPanel(Client());
    Panel1->SetBounds(304, 8, 265, 377);
    Label6 = NewLabel(Panel1, QStringLiteral("フォルダ作成先を選択"), {72, 16, 113, 12});
    Label6->SetFontColour(kDesignBlue);
    Panel1->setAccessibleName(Label6->Caption());
    DriveComboBox1 = new TDriveComboBox(Panel1);
    DriveComboBox1->SetBounds(16, 40, 233, 18);
    DriveComboBox1->SetSpokenName(QStringLiteral("ドライブ"));
    DirectoryListBox1 = new TDirectoryListBox(Panel1);
    DirectoryListBox1->SetBounds(16, 72, 233, 289);
    DirectoryListBox1->setAccessibleName(Label6->Caption());
    DriveComboBox1->SetDirList(DirectoryListBox1);
}

void TForm1::CreateMenu() {
    MainMenu1 = new TMainMenu(this);
    // The menu items only get captions here. Their OnClick handlers are set in ConnectHandlers.
    T1 = MainMenu1->Add(QStringLiteral("テンプレート(&T)"));
    BackUp101 = T1->Add(QStringLiteral("「BackUp」を10個(&A)"));
    BackUp501 = T1->Add(QStringLiteral("「BackUp」を50個(&B)"));
    N101 = T1->Add(QStringLiteral("「画像」を10個(&C)"));
    N501 = T1->Add(QStringLiteral("「画像」を50個(&D)"));
    N102 = T1->Add(QStringLiteral("「音楽」を10個(&E)"));
    N502 = T1->Add(QStringLiteral("「音楽」を50個(&F)"));
    About1 = MainMenu1->Add(QStringLiteral("バージョン情報"));
    Exit1 = MainMenu1->Add(QStringLiteral("終了(&X)"));
}

void TForm1::SetTabOrder() {
    QWidget* const order[] = {
        Edit1,     Edit3,  Edit2, edit4, Edit5, Edit6, Button1, DriveComboBox1, DirectoryListBox1,
        CheckBox1, kocheck};
    // Each control is chained to the one before it. kocheck comes last, even though it sits above
    // Panel2.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Typing starts in the parent prefix field.
    Edit1->SetFocus();
}

void TForm1::ConnectHandlers() {
    OnCreate = [this] { FormCreate(); };
    OnClose = [this] { FormClose(); };
    Button1->OnClick = [this] { Button1Click(); };
    kocheck->OnClick = [this] { kocheckClick(); };
    Edit1->OnKeyPress = [this](char32_t& key) { Edit1KeyPress(key); };
    Edit3->OnKeyPress = [this](char32_t& key) { Edit3KeyPress(key); };
    edit4->OnKeyPress = [this](char32_t& key) { edit4KeyPress(key); };
    Edit5->OnKeyPress = [this](char32_t& key) { Edit5KeyPress(key); };
    Edit2->OnKeyPress = [this](char32_t& key) { Edit2KeyPress(key); };
    Edit6->OnKeyPress = [this](char32_t& key) { Edit6KeyPress(key); };
    BackUp101->OnClick = [this] { BackUp101Click(); };
    BackUp501->OnClick = [this] { BackUp501Click(); };
    N101->OnClick = [this] { N101Click(); };
    N501->OnClick = [this] { N501Click(); };
    N102->OnClick = [this] { N102Click(); };
    N502->OnClick = [this] { N502Click(); };
    About1->OnClick = [this] { About1Click(); };
    Exit1->OnClick = [this] { Exit1Click(); };
    // Any field change refreshes the preview, the count fields included, so a refused count shows
    // its warning at once.
    for (TEdit* field : {Edit1, Edit3, Edit2, edit4, Edit5, Edit6})
        field->OnChange = [this] { UpdateCreatePreview(); };
    // Opening another folder in the list changes the target, which the preview names.
    DirectoryListBox1->OnOpened = [this] { UpdateCreatePreview(); };
}

void TForm1::FormCreate() {
    LoadAutoClose(*CheckBox1);
}

void TForm1::FormClose() {
    SaveAutoClose(CheckBox1->Checked());
}

void TForm1::Button1Click() {
    // The child count text is passed together with kocheck's state, so ValidateCounts can judge
    // Edit6 only when children are asked for.
    const TCountsResult counts = ValidateCounts(Utf8(Edit2), kocheck->Checked(), Utf8(Edit6));
    if (!CountsAccepted(counts))
        return;
    // The request uses the counts that have just been accepted, never the raw text a second time.
    const TBatchPlan plan = PlanBatch(BuildRequest(counts), TBatchAction::Create);
    // A batch that cannot start is reported before anything is attempted.
    if (plan.Refusal != TPlanRefusal::None) {
        // JudgeBatch given an empty result makes the verdict of a batch that made nothing, and
        // FailureReport words it.
        ShowWarningNotice(FailureReport(JudgeBatch(plan, {})));
        return;
    }
    // Declining returns with nothing made and the window untouched.
    if (plan.Size.Concern != TBatchSizeConcern::None &&
        !AskYesNo(QStringLiteral("確認"), SizeQuestion(plan.Size)))
        return;
    ShowBusy();
    TAnsweringObserver answering;
    // CreateFolderBatch returns only when the batch ends. answering lives on the stack for exactly
    // that call.
    const TBatchVerdict verdict = JudgeBatch(plan, CreateFolderBatch(plan.Request, &answering));
    const bool done = verdict.End == TBatchEnd::Done;
    // With failures the window stays, or the user would never see the report.
    if (CheckBox1->Checked() && done)
        Close();
    // The caption and button text are restored even after Close, then the notice is shown.
    ShowIdle();
    if (done)
        ShowNotice(QStringLiteral("完了"));
    else
        ShowWarningNotice(FailureReport(verdict));
    // The window is re-enabled only after the notice, undoing ShowBusy's SetEnabled(false).
    SetEnabled(true);
}

// The parent count is checked first, so one click shows at most one warning and resets only the
// refused field to "1".
bool TForm1::CountsAccepted(const TCountsResult& counts) {
    switch (counts.Outcome) {
        case TCountsOutcome::ParentCountRefused:
            ShowWarningBox(CountsRefusal(counts));
            Edit2->SetText(QStringLiteral("1"));
            return false;
        case TCountsOutcome::ChildCountRefused:
            ShowWarningBox(CountsRefusal(counts));
            Edit6->SetText(QStringLiteral("1"));
            return false;
        case TCountsOutcome::CountNotInteger:
            // A failure of the command like any other: the general error display, fields kept.
            throw EConvertError(counts.NotInteger);
        case TCountsOutcome::CountsAccepted:
            break;
    }
    return true;
}

TCreationRequest TForm1::BuildRequest(const TCountsResult& counts) const {
    TCreationRequest request;
    // The target is the list box's current directory, in UTF-8.
    request.TargetFolder = DirectoryListBox1->Directory().toStdString();
    request.Prefix = Utf8(Edit1);
    request.Suffix = Utf8(Edit3);
    request.Count = counts.Count;
    request.WithChildren = kocheck->Checked();
    // The child fields are copied only with children, so text left in the hidden panel never
    // reaches the request and ChildCount keeps its default.
    if (request.WithChildren) {
        request.ChildPrefix = Utf8(edit4);
        request.ChildSuffix = Utf8(Edit5);
        request.ChildCount = counts.ChildCount;
    }
    return request;
}

void TForm1::ShowBusy() {
    // The window's caption last: a screen reader speaks it, the whole message, after the button's.
    Button1->SetCaption(QStringLiteral("作成中..."));
    SetCaption(QStringLiteral("ただいま作成中です。しばらくお待ちください"));
    // Disabling the window keeps clicks from reaching it while the batch runs on its thread.
    SetEnabled(false);
    // No event may be handled during the batch, yet the user must see it busy
    // now, and a screen reader's user hear it.
    PaintNow(*this);
    FlushAccessibility();
}

// The window is not re-enabled here; Button1Click does that after the notice.
void TForm1::ShowIdle() {
    Button1->SetCaption(kCreateCaption);
    SetCaption(kProgramTitle);
}

void TForm1::kocheckClick() {
    // The preview is refreshed because the child count is tested only while kocheck is checked.
    Panel2->SetVisible(kocheck->Checked());
    UpdateCreatePreview();
}

void TForm1::UpdateCreatePreview() {
    const QString preview = NextClickPreview();
    SetPlainToolTip(Button1, preview);
    Button1->setAccessibleDescription(preview);
}

QString TForm1::NextClickPreview() const {
    // The same tests as the create command, so that the preview never promises
    // what the click would refuse.
    const TCountsResult counts = ValidateCounts(Utf8(Edit2), kocheck->Checked(), Utf8(Edit6));
    // A refused count puts its warning in the tooltip in place of a preview, for example
    // kParentCountWarning when the parent count is refused.
    if (counts.Outcome != TCountsOutcome::CountsAccepted)
        return CountsRefusal(counts);
    return CreatePreview(BuildRequest(counts));
}

void TForm1::Edit1KeyPress(char32_t& key) {
    // key is in and out: the filter's result replaces the typed character.
    key = FilterNameKey(key);
}

void TForm1::Edit3KeyPress(char32_t& key) {
    key = FilterNameKey(key);
}

void TForm1::edit4KeyPress(char32_t& key) {
    key = FilterNameKey(key);
}

void TForm1::Edit5KeyPress(char32_t& key) {
    key = FilterNameKey(key);
}

void TForm1::Edit2KeyPress(char32_t& key) {
    // Count fields use the count filter rather than the name filter.
    key = FilterCountKey(key);
}

void TForm1::Edit6KeyPress(char32_t& key) {
    key = FilterCountKey(key);
}

// Only Edit1 and Edit2 change. Edit3, the child fields and kocheck keep their values.
void TForm1::ApplyTemplate(const QString& prefix, const QString& count) {
    Edit1->SetText(prefix);
    Edit2->SetText(count);
}

void TForm1::BackUp101Click() {
    // Edit1 receives the prefix exactly as written here.
    ApplyTemplate(QStringLiteral("BackUP"), QStringLiteral("10"));
}

void TForm1::BackUp501Click() {
    ApplyTemplate(QStringLiteral("BackUP"), QStringLiteral("50"));
}

void TForm1::N101Click() {
    ApplyTemplate(QStringLiteral("画像"), QStringLiteral("10"));
}

void TForm1::N501Click() {
    ApplyTemplate(QStringLiteral("画像"), QStringLiteral("50"));
}

void TForm1::N102Click() {
    ApplyTemplate(QStringLiteral("音楽"), QStringLiteral("10"));
}

void TForm1::N502Click() {
    ApplyTemplate(QStringLiteral("音楽"), QStringLiteral("50"));
}

void TForm1::About1Click() {
    // A new window for every showing, with no parent (the main window does not
    // own it), freed when the call ends, on the exception path too.
    const auto about = std::make_unique<TForm2>();
    // ShowModal returns only when the about window closes, and the window is then freed.
    about->ShowModal();
}

void TForm1::Exit1Click() {
    // As with the close box, closing runs FormClose, which stores CheckBox1.
    Close();
}

}  // namespace kazeruno
