#pragma once

#include <QString>

#include "platform/vcl/form.h"

namespace kazeruno {

namespace vcl {
class TBevel;
class TButton;
class TCheckBox;
class TDirectoryListBox;
class TDriveComboBox;
class TEdit;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
}  // namespace vcl
struct TCountsResult;
struct TCreationRequest;

// The main window: the name and count fields, the child-folder panel, the
// create button, the quit-after-creating option, the folder picker and the
// template menu. Its controls live as long as the window (Qt parent ownership).
class TForm1 : public vcl::TForm {
  public:
    TForm1();

    // The controls, named as designed; owned by the window through Qt parents.
    vcl::TLabel* Label3;
    vcl::TEdit* Edit1;
    vcl::TLabel* Label2;
    vcl::TEdit* Edit3;
    vcl::TLabel* Label4;
    vcl::TEdit* Edit2;
    vcl::TCheckBox* kocheck;
    vcl::TPanel* Panel2;
    vcl::TLabel* Label1;
    vcl::TLabel* Label7;
    vcl::TEdit* edit4;
    vcl::TLabel* Label8;
    vcl::TEdit* Edit5;
    vcl::TLabel* Label9;
    vcl::TEdit* Edit6;
    vcl::TButton* Button1;
    vcl::TBevel* Bevel1;
    vcl::TLabel* Label5;
    vcl::TCheckBox* CheckBox1;
    vcl::TPanel* Panel1;
    vcl::TLabel* Label6;
    vcl::TDriveComboBox* DriveComboBox1;
    vcl::TDirectoryListBox* DirectoryListBox1;

    vcl::TMainMenu* MainMenu1;
    vcl::TMenuItem* T1;
    vcl::TMenuItem* BackUp101;
    vcl::TMenuItem* BackUp501;
    vcl::TMenuItem* N101;
    vcl::TMenuItem* N501;
    vcl::TMenuItem* N102;
    vcl::TMenuItem* N502;
    vcl::TMenuItem* About1;
    vcl::TMenuItem* Exit1;

    // Sets CheckBox1 from the settings file (runs before the window is shown).
    void FormCreate();
    // Stores CheckBox1 in the settings file (runs whenever the window closes).
    void FormClose();
    // The create command: tests the counts, builds the request, asks first
    // when the batch is beyond its file system's room or a million folders,
    // runs the batch with the window disabled, then reports "完了" or what
    // could not be made.
    void Button1Click();
    // Shows Panel2 exactly while kocheck is checked.
    void kocheckClick();
    // Name fields: discard the characters a folder name may not hold.
    void Edit1KeyPress(char32_t& key);
    void Edit3KeyPress(char32_t& key);
    void edit4KeyPress(char32_t& key);
    void Edit5KeyPress(char32_t& key);
    // Count fields: keep only digits and backspace.
    void Edit2KeyPress(char32_t& key);
    void Edit6KeyPress(char32_t& key);
    // Templates: set Edit1 and Edit2 only.
    void BackUp101Click();
    void BackUp501Click();
    void N101Click();
    void N501Click();
    void N102Click();
    void N502Click();
    // Shows the about window.
    void About1Click();
    // Closes the window as its close box does.
    void Exit1Click();
    // Tells on Button1 (tooltip and accessible description) what its next click
    // makes; runs whenever a field, the child option or the target folder changes.
    void UpdateCreatePreview();

  private:
    void CreateWindowFrame();
    void CreateNameFields();
    void CreateChildPanel();
    void CreateCommandAndOption();
    void CreateFolderPicker();
    void CreateMenu();
    void SetTabOrder();
    void ConnectHandlers();

    // False (after the warning and the reset) when a count is refused.
    bool CountsAccepted(const TCountsResult& counts);
    TCreationRequest BuildRequest(const TCountsResult& counts) const;
    QString NextClickPreview() const;
    void ShowBusy();
    void ShowIdle();
    void ApplyTemplate(const QString& prefix, const QString& count);
};

}  // namespace kazeruno
