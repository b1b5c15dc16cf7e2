// What the widget layer tells a screen reader, read through Qt's accessibility
// interfaces as its bridge to AT-SPI reads them: panels as named groups,
// message boxes as alerts named by caption and kind with their whole text, a
// label with a click as a link that its action opens and that a screen
// reader's user reaches by Tab, the drive box named by a label, the folder
// list's rows with their level and the open folder, a form as a window, and a
// box that the program's end closes as a notification.
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTableInterface>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "modal_answer.h"
#include "vcl/accessible_roles.h"
#include "vcl/application_title.h"
#include "vcl/directory_list_box.h"
#include "vcl/drive_combo_box.h"
#include "vcl/form.h"
#include "vcl/label.h"
#include "vcl/message_box.h"
#include "vcl/panel.h"

using namespace kazeruno;
using namespace kazeruno::vcl;

namespace {

// The interface belongs to Qt's accessibility cache; nothing here deletes it.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The children of iface with role, each as "name" (an unnamed one as "").
QStringList ChildrenNamed(QAccessibleInterface* iface, QAccessible::Role role) {
    QStringList names;
    // Children that come back null are skipped.
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i); child && child->role() == role)
            names << child->text(QAccessible::Name);
    return names;
}

}  // namespace

class TAccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { SetApplicationTitle(QStringLiteral("Kazeruno")); }

    // TPanel reports the Grouping role and the name set on the widget.
    void APanelIsAGroupSpokenByItsName() {
        QWidget window;
        auto* panel = new TPanel(&window);
        panel->setAccessibleName(QStringLiteral("子フォルダの作成条件"));
        QAccessibleInterface* iface = Accessible(panel);
        QCOMPARE(iface->role(), QAccessible::Grouping);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("子フォルダの作成条件"));
    }

    void AMessageBoxIsAnAlertReadWhole_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("images");
        // Each row: caption, icon kind, expected spoken name and the names of the expected Graphic
        // children. The name joins caption and kind with "、" except when the caption already is
        // the kind's word, as in the warning-box row; a box without an icon is named "情報" and has
        // no graphic.
        QTest::newRow("notice") << "Kazeruno" << int(TMessageIcon::None) << "Kazeruno、情報"
                                << QStringList{};
        QTest::newRow("warning box")
            << "警告" << int(TMessageIcon::Warning) << "警告" << QStringList{"警告"};
        QTest::newRow("failure report")
            << "Kazeruno" << int(TMessageIcon::Warning) << "Kazeruno、警告" << QStringList{"警告"};
        QTest::newRow("question") << "確認" << int(TMessageIcon::Question) << "確認、質問"
                                  << QStringList{"質問"};
        QTest::newRow("error display")
            << "Kazeruno" << int(TMessageIcon::Stop) << "Kazeruno、エラー" << QStringList{"エラー"};
    }
    void AMessageBoxIsAnAlertReadWhole() {
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(QString, name);
        QFETCH(QStringList, images);
        // Long enough to be wrapped on the screen, with a paragraph of its own.
        const QString text =
            QStringLiteral("作成先のファイルシステムには、ファイルやフォルダをあと 12 個しか")
                .repeated(8) +
            QStringLiteral("\n\n続けますか？");
        // The icon travels through the data table as an int and is turned back into TMessageIcon
        // here.
        TMessageBox box(caption, text, TMessageIcon(icon));
        box.show();
        QAccessibleInterface* iface = Accessible(&box);
        QCOMPARE(iface->role(), QAccessible::AlertMessage);
        QCOMPARE(iface->text(QAccessible::Name), name);
        // Shown in lines, spoken and brailled whole.
        const QStringList shown = [&] {
            QStringList texts;
            for (const QLabel* label : box.findChildren<QLabel*>())
                texts << label->text();
            return texts;
        }();
        // No single label holds the whole text, so the display splits it, while the accessible
        // tree offers it as one StaticText child.
        QVERIFY(!shown.contains(text));
        QCOMPARE(ChildrenNamed(iface, QAccessible::StaticText), QStringList{text});
        QCOMPARE(ChildrenNamed(iface, QAccessible::Graphic), images);
    }

    void ALabelWithAClickIsALinkThatItsActionOpens() {
        QWidget window;
        TLabel* link = NewLabel(&window, QStringLiteral("https://example.org/"), {8, 96, 206, 12});
        QAccessibleInterface* iface = Accessible(link);
        // Without OnClick the label is plain text; the same interface turns into a Link once
        // OnClick is assigned, so the role follows the label's state when queried.
        QCOMPARE(iface->role(), QAccessible::StaticText);
        int clicks = 0;
        link->OnClick = [&] { ++clicks; };
        QCOMPARE(iface->role(), QAccessible::Link);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("https://example.org/"));
        QAccessibleActionInterface* actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Pressing through the action interface must run OnClick exactly once.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks, 1);
    }

    void ALinkTakesTheFocusOnlyForAScreenReader_data() {
        QTest::addColumn<bool>("screenReader");
        QTest::newRow("without") << false;
        QTest::newRow("with") << true;
    }
    void ALinkTakesTheFocusOnlyForAScreenReader() {
        QFETCH(bool, screenReader);
        // Qt's private platform interface lets the test switch the screen-reader flag without a
        // real screen reader running.
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        // The flag is on only while the window and link are made and shown, and off again before
        // Tab, so the test shows that the link's ability to take focus is settled then, not when
        // the key arrives.
        platform->setActive(screenReader);
        QWidget window;
        TLabel* link = NewLabel(&window, QStringLiteral("https://example.org/"), {8, 96, 206, 12});
        int clicks = 0;
        link->OnClick = [&] { ++clicks; };
        auto* button = new QPushButton(QStringLiteral("OK"), &window);
        window.show();
        platform->setActive(false);
        button->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Tab);
        QCOMPARE(link->hasFocus(), screenReader);
        // With the focus on the link, Return and Space each open it once, giving two clicks;
        // otherwise both keys go to the button and the count stays 0.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(clicks, screenReader ? 2 : 0);
    }

    void ALabelNamesTheControlItIsTheCaptionOf() {
        QWidget window;
        TLabel* caption = NewLabel(&window, QStringLiteral("作成数"), {8, 59, 36, 12});
        auto* field = new QWidget(&window);
        // The caption points at field through the Labelled relation, the label-for pair a screen
        // reader reads.
        caption->SetFocusControl(field);
        const auto labelled = Accessible(caption)->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.first().first->object(), field);
    }

    void TheDriveBoxAndItsListAreNamed() {
        QWidget window;
        auto* drives = new TDriveComboBox(&window);
        drives->SetSpokenName(QStringLiteral("ドライブ"));
        // The spoken name reaches a screen reader as a Label relation, and the popup list view
        // carries the same name.
        const auto labels = Accessible(drives)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("ドライブ"));
        QCOMPARE(drives->view()->accessibleName(), QStringLiteral("ドライブ"));
    }

    void FolderRowsTellTheirLevelAndTheOpenFolder() {
        QTemporaryDir temp;
        const QString open = temp.path() + QStringLiteral("/写真");
        QVERIFY(QDir().mkpath(open + QStringLiteral("/2024")));
        TDirectoryListBox list(nullptr);
        // Open takes the path in bytes, hence encodeName.
        list.Open(QFile::encodeName(open));
        QAccessibleTableInterface* table = Accessible(&list)->tableInterface();
        QVERIFY(table);
        // depth counts the slashes, e.g. 3 for /tmp/abc/写真; the rows are the root, one per folder
        // down to the open one, and its subfolder 2024, so 3 + 2 = 5 rows with the open folder at
        // row 3.
        const int depth = int(QFile::encodeName(open).count('/'));
        QCOMPARE(table->rowCount(), depth + 2);
        const auto description = [&](int row) {
            return table->cellAt(row, 0)->text(QAccessible::Description);
        };
        // Levels count from 1, so row depth has level depth + 1.
        QCOMPARE(table->cellAt(depth, 0)->text(QAccessible::Name), QStringLiteral("写真"));
        QCOMPARE(description(0), QStringLiteral("階層 1"));
        QCOMPARE(description(depth), QStringLiteral("開いているフォルダ、階層 %1").arg(depth + 1));
        QCOMPARE(description(depth + 1), QStringLiteral("階層 %1").arg(depth + 2));
    }

    void AFormIsAWindowNamedByItsCaption() {
        // A top-level form reports the Window role and its caption as its name.
        TForm form;
        form.SetCaption(QStringLiteral("ただいま作成中です。しばらくお待ちください"));
        QAccessibleInterface* iface = Accessible(&form);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name),
                 QStringLiteral("ただいま作成中です。しばらくお待ちください"));
    }

    // Last: the program's end, once pending, stays so.
    void ABoxTheProgramsEndClosesIsANotification() {
        // Closing a form set to end the program makes that end pending.
        TForm main;
        main.SetEndsProgramOnClose(true);
        main.show();
        TMessageBox before(QStringLiteral("Kazeruno"), QStringLiteral("完了"), TMessageIcon::None);
        main.Close();
        TMessageBox after(QStringLiteral("Kazeruno"), QStringLiteral("完了"), TMessageIcon::None);
        // before was made earlier and is still an alert when queried after Close, so a box's role
        // is settled when it is made.
        QCOMPARE(Accessible(&before)->role(), QAccessible::AlertMessage);
        QCOMPARE(Accessible(&after)->role(), QAccessible::Notification);
        // The notification still offers its text as one StaticText child.
        QCOMPARE(ChildrenNamed(Accessible(&after), QAccessible::StaticText),
                 QStringList{QStringLiteral("完了")});
    }
};

// QtTest runs the private slots in the order they are declared, which keeps the notification test
// last.
QTEST_MAIN(TAccessibilityTest)
#include "accessibility_test.moc"
