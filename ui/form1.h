#pragma once

#include <QString>

#include "platform/vcl/form.h"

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
struct TCountsResult;
struct TCreationRequest;

// The main window: the name and count fields, the child-folder panel, the
// create button, the quit-after-creating option, the folder picker and the
// template menu. Its controls live as long as the window (Qt parent ownership).
class TForm1 : public TForm {
  public:
    TForm1();

    // The controls, named as designed; owned by the window through Qt parents.
    TLabel* Label3;
    TEdit* Edit1;
    TLabel* Label2;
    TEdit* Edit3;
    TLabel* Label4;
    TEdit* Edit2;
    TCheckBox* kocheck;
    TPanel* Panel2;
    TLabel* Label1;
    TLabel* Label7;
    TEdit* edit4;
    TLabel* Label8;
    TEdit* Edit5;
    TLabel* Label9;
    TEdit* Edit6;
    TButton* Button1;
    TBevel* Bevel1;
    TLabel* Label5;
    TCheckBox* CheckBox1;
    TPanel* Panel1;
    TLabel* Label6;
    TDriveComboBox* DriveComboBox1;
    TDirectoryListBox* DirectoryListBox1;

    TMainMenu* MainMenu1;
    TMenuItem* T1;
    TMenuItem* BackUp101;
    TMenuItem* BackUp501;
    TMenuItem* N101;
    TMenuItem* N501;
    TMenuItem* N102;
    TMenuItem* N502;
    TMenuItem* About1;
    TMenuItem* Exit1;

    // Sets CheckBox1 from the settings file (runs before the window is shown).
    void FormCreate();
    // Stores CheckBox1 in the settings file (runs whenever the window closes).
    void FormClose();
    // The create command: tests the counts, builds the request, runs the batch
    // with the window disabled, then reports "完了" or what could not be made.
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
