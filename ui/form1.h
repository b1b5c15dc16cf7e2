#pragma once

#include <QString>

#include "vcl/form.h"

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

// The program's title: the main window's caption while no batch runs, and the
// application title that captions its notices.
inline const QString kProgramTitle = QStringLiteral("Kazeruno");

// The main window: the name and count fields, the child-folder panel, the
// create button, the quit-after-creating option, the folder picker and the
// template menu. Its controls live as long as the window (Qt parent ownership).
class TForm1 : public vcl::TForm {
  public:
    TForm1();

    // The controls, named as designed; owned by the window through Qt parents.
    vcl::TLabel* Label3;                        // "先頭文字列", caption of Edit1
    vcl::TEdit* Edit1;                          // parent prefix
    vcl::TLabel* Label2;                        // "後尾文字列", caption of Edit3
    vcl::TEdit* Edit3;                          // parent suffix
    vcl::TLabel* Label4;                        // "作成数", caption of Edit2
    vcl::TEdit* Edit2;                          // parent count
    vcl::TCheckBox* kocheck;                    // with child folders; shows Panel2
    vcl::TPanel* Panel2;                        // the child-folder fields
    vcl::TLabel* Label1;                        // "子フォルダの作成条件", Panel2's title
    vcl::TLabel* Label7;                        // "先頭文字列", caption of edit4
    vcl::TEdit* edit4;                          // child prefix
    vcl::TLabel* Label8;                        // "後尾文字列", caption of Edit5
    vcl::TEdit* Edit5;                          // child suffix
    vcl::TLabel* Label9;                        // "作成数", caption of Edit6
    vcl::TEdit* Edit6;                          // child count
    vcl::TButton* Button1;                      // "作成する": the create command
    vcl::TBevel* Bevel1;                        // frame of the option group
    vcl::TLabel* Label5;                        // "オプション", the option group's title
    vcl::TCheckBox* CheckBox1;                  // quit after creating (the stored option)
    vcl::TPanel* Panel1;                        // the folder picker
    vcl::TLabel* Label6;                        // "フォルダ作成先を選択", Panel1's title
    vcl::TDriveComboBox* DriveComboBox1;        // volume of the target folder
    vcl::TDirectoryListBox* DirectoryListBox1;  // the target folder

    vcl::TMainMenu* MainMenu1;  // the menu bar
    vcl::TMenuItem* T1;         // "テンプレート(&T)" menu
    vcl::TMenuItem* BackUp101;  // template: "BackUP", 10
    vcl::TMenuItem* BackUp501;  // template: "BackUP", 50
    vcl::TMenuItem* N101;       // template: "画像", 10
    vcl::TMenuItem* N501;       // template: "画像", 50
    vcl::TMenuItem* N102;       // template: "音楽", 10
    vcl::TMenuItem* N502;       // template: "音楽", 50
    vcl::TMenuItem* About1;     // "バージョン情報": the about window
    vcl::TMenuItem* Exit1;      // "終了(&X)": closes the window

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
