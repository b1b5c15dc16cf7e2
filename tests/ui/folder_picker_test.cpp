// The folder picker: what the folder list shows and opens, how the process's
// current directory follows it, its failures (an unreadable or deleted start
// folder among them), when it is rebuilt, its icons and focus frame, folders
// dropped on it, what a huge folder costs, and how the volume box moves it.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <set>
#include <utility>
#include <vector>

#include "modal_answer.h"
#include "platform/exceptions.h"
#include "platform/failure_report.h"
#include "tests/support/nobody.h"
#include "tests/support/scratch_folder.h"
#include "vcl/application_title.h"
#include "vcl/directory_list_box.h"
#include "vcl/drive_combo_box.h"
#include "vcl/folder_listing.h"

using namespace kazeruno;
using namespace kazeruno::vcl;

namespace {

int RowCount(const QAbstractItemView& list) {
    return list.model()->rowCount();
}

int CurrentRow(const QAbstractItemView& list) {
    return list.currentIndex().row();
}

QModelIndex RowIndex(const QAbstractItemView& list, int row) {
    return list.model()->index(row, 0);
}

// A path as the system's bytes.
QByteArray Bytes(const QString& path) {
    return QFile::encodeName(path);
}

QStringList Rows(const QAbstractItemView& list) {
    QStringList rows;
    for (int i = 0; i < RowCount(list); ++i)
        rows.append(RowIndex(list, i).data().toString().trimmed());
    return rows;
}

void MakeFolders(const QString& root, const QStringList& names) {
    for (const QString& name : names)
        QVERIFY(QDir(root).mkpath(name));
}

// A double click as the window system delivers it: press, release, double click, release.
void DoubleClick(QWidget* widget, QPoint at) {
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    const QEvent::Type sequence[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                     QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease};
    for (const QEvent::Type type : sequence) {
        const bool down = type != QEvent::MouseButtonRelease;
        QMouseEvent event(type, local, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The folders from "/" down to path, by their names as the list shows them.
QStringList ChainRows(const QString& path) {
    return QStringList{"/"} + path.split('/', Qt::SkipEmptyParts);
}

QImage IconImage(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Which of icons is drawn in rect of shot, and where its left edge stands:
// every opaque pixel of the icon shows there unchanged. {-1, -1} when none is.
std::pair<int, int> DrawnIcon(const QImage& shot, const QRect& rect,
                              const std::vector<QImage>& icons) {
    for (int which = 0; which < int(icons.size()); ++which) {
        const QImage& icon = icons[which];
        for (int left = rect.left(); left + icon.width() <= rect.right() + 1; ++left) {
            for (int top = rect.top(); top + icon.height() <= rect.bottom() + 1; ++top) {
                bool shows = true;
                for (int y = 0; y < icon.height() && shows; ++y)
                    for (int x = 0; x < icon.width() && shows; ++x)
                        shows = qAlpha(icon.pixel(x, y)) != 255 ||
                                shot.pixel(left + x, top + y) == icon.pixel(x, y);
                if (shows)
                    return {which, left};
            }
        }
    }
    return {-1, -1};
}

// Every row in sight is 16 pixels high and drawn with an open folder on the
// first chainRows rows and a closed one below, indented half an icon per
// level: the chain one level per row, the subfolders one below the last.
void ExpectRowsDrawn(QListView& list, int chainRows) {
    list.clearSelection();  // a selected row's icon is tinted
    const QImage shot = list.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage open = IconImage(list.style()->standardIcon(QStyle::SP_DirOpenIcon));
    const QImage closed = IconImage(list.style()->standardIcon(QStyle::SP_DirClosedIcon));
    QVERIFY(!open.isNull() && open != closed);
    int rootLeft = -1;
    int seen = 0;
    for (int row = 0; row < RowCount(list); ++row) {
        const QRect rect = list.visualRect(RowIndex(list, row));
        if (!shot.rect().contains(rect))
            continue;
        ++seen;
        QCOMPARE(rect.height(), 16);
        const auto [icon, left] = DrawnIcon(shot, rect, {open, closed});
        QVERIFY2(icon == (row < chainRows ? 0 : 1), qPrintable(QString("row %1").arg(row)));
        if (row == 0)
            rootLeft = left;
        QCOMPARE(left, rootLeft + 8 * std::min(row, chainRows));
    }
    QCOMPARE(seen, RowCount(list));
}

// Sends a drag entering and moving over widget, then (when both were accepted)
// the drop; true when all were accepted, with the action the widget chose in action.
bool DragAndDrop(QWidget* widget, const QMimeData& data, Qt::DropActions offered,
                 Qt::DropAction* action) {
    const QPoint at(widget->width() / 2, widget->height() / 2);
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDragMoveEvent move(at + QPoint(1, 1), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    if (!enter.isAccepted() || !move.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    *action = drop.dropAction();
    return drop.isAccepted();
}

std::unique_ptr<QMimeData> UriList(const QList<QUrl>& urls) {
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// A scratch folder in /dev/shm when that is there (faster), else in the temp folder.
std::unique_ptr<TScratchFolder> FastScratchFolder() {
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return std::make_unique<TScratchFolder>("/dev/shm");
    return std::make_unique<TScratchFolder>();
}

}  // namespace

// Records which rows a view asked to draw or measure.
class TCountingDelegate : public QStyledItemDelegate {
  public:
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        Rows.insert(index.row());
        QStyledItemDelegate::paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        Rows.insert(index.row());
        return QSize(200, 16);
    }
    mutable std::set<int> Rows;
};

// A desktop theme that activates list items on a single click, as some do.
class TSingleClickStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

class TFolderPickerTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { SetApplicationTitle(QStringLiteral("Kazeruno")); }

    // On a highlight as blue as the folder icon itself (a dark scheme's), the
    // selected row's icon still shows: drawn in the highlighted text's colour.
    void SelectedRowsIconReadsOnTheHighlight() {
        QTemporaryDir temp;
        QVERIFY(QDir(temp.path()).mkpath("a") && QDir(temp.path()).mkpath("b"));
        TDirectoryListBox list(nullptr);
        list.Open(Bytes(temp.path()));
        const QIcon folder = list.style()->standardIcon(QStyle::SP_DirClosedIcon, nullptr, &list);
        const QColor iconColour = folder.pixmap(16).toImage().pixelColor(8, 8);
        QPalette colours = list.palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            colours.setColor(group, QPalette::Highlight, iconColour);
            colours.setColor(group, QPalette::HighlightedText, Qt::white);
        }
        list.setPalette(colours);
        list.resize(200, 16 * (RowCount(list) + 1));
        const int a = RowCount(list) - 2;
        list.setCurrentIndex(RowIndex(list, a));
        list.show();
        const QImage image = list.viewport()->grab().toImage();
        // Pixels of colour in the icon's place of row (after its indent).
        const auto inIcon = [&](int row, const QColor& colour) {
            const QRect item = list.visualRect(RowIndex(list, row));
            int count = 0;
            for (int y = item.top(); y <= item.bottom(); ++y)
                for (int x = item.left(); x < std::min(item.right(), item.left() + 120); ++x)
                    count += image.pixelColor(x, y) == colour;
            return count;
        };
        // The selected row's icon is white on the highlight; the other keeps its own colours.
        QVERIFY2(inIcon(a, Qt::white) > 30, qPrintable(QString::number(inIcon(a, Qt::white))));
        QVERIFY2(inIcon(a + 1, iconColour) > 8,
                 qPrintable(QString::number(inIcon(a + 1, iconColour))));
    }

    void StartsAtTheCurrentDirectory() {
        QTemporaryDir temp;
        QVERIFY(QDir::setCurrent(temp.path()));
        TDirectoryListBox list(nullptr);
        QCOMPARE(list.Directory(), Bytes(QDir(temp.path()).canonicalPath()));
    }

    // The start folder is where the process already stands: nothing is entered,
    // and a folder that cannot be listed stays the target, without subfolders.
    void AStartFolderThatCannotBeListedStaysTheTarget() {
        QTemporaryDir temp;
        const QString root = QDir(temp.path()).canonicalPath();
        MakeFolders(root, {"unreadable/inner", "gone"});
        QVERIFY(QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ExeGroup | QFile::ExeOther));
        const QString unreadable = root + "/unreadable";
        QVERIFY(chmod(unreadable.toUtf8().constData(), 0333) == 0);
        const auto restore = qScopeGuard([&] {
            chmod(unreadable.toUtf8().constData(), 0755);
            QDir::setCurrent(root);
        });
        {
            TNobodyScope nobody;
            QVERIFY(QDir::setCurrent(unreadable));
            TDirectoryListBox list(nullptr);
            QCOMPARE(list.Directory(), Bytes(unreadable));
            QCOMPARE(Rows(list), ChainRows(unreadable));
            QCOMPARE(CurrentRow(list), RowCount(list) - 1);
            QCOMPARE(QDir::currentPath(), unreadable);
        }

        const QString gone = root + "/gone";
        QVERIFY(QDir::setCurrent(gone));
        QVERIFY(QDir(root).rmdir("gone"));
        TDirectoryListBox list(nullptr);
        QCOMPARE(list.Directory(), Bytes(gone));
        QCOMPARE(Rows(list), ChainRows(gone));
        char here[4096];
        QVERIFY(getcwd(here, sizeof here) == nullptr && errno == ENOENT);
    }

    void AFolderThatMayBeEnteredButNotReadOpensWithoutSubfolders() {
        QTemporaryDir temp;
        const QString root = QDir(temp.path()).canonicalPath();
        MakeFolders(root, {"unreadable/inner", "closed/inner"});
        QVERIFY(chmod(root.toUtf8().constData(), 0755) == 0);
        const QByteArray unreadable = (root + "/unreadable").toUtf8();
        const QByteArray closed = (root + "/closed").toUtf8();
        QVERIFY(chmod(unreadable.constData(), 0333) == 0 && chmod(closed.constData(), 0666) == 0);
        const auto restore = qScopeGuard([&] {
            chmod(unreadable.constData(), 0755);
            chmod(closed.constData(), 0755);
        });
        TNobodyScope nobody;
        TDirectoryListBox list(nullptr);
        list.Open(Bytes(root));
        list.Open(unreadable);
        QCOMPARE(Rows(list), ChainRows(root + "/unreadable"));
        QCOMPARE(QDir::currentPath(), root + "/unreadable");

        list.Open(Bytes(root));
        const QStringList before = Rows(list);
        try {
            list.Open(closed);
            QFAIL("no exception");
        } catch (const Exception& e) {
            QCOMPARE(QString::fromStdString(e.Message()),
                     QStringLiteral("I/O エラー (13)\nPermission denied"));
        }
        QCOMPARE(list.Directory(), Bytes(root));
        QCOMPARE(Rows(list), before);
        QCOMPARE(QDir::currentPath(), root);
    }

    // A name that is not UTF-8 (unpacked from an old Shift-JIS archive, say)
    // shows with a replacement character, and opening it, from the list, from a
    // drop or as the start folder, opens those very bytes, not the look-alike
    // sibling whose name is the replacement character itself.
    void AFolderWhoseNameIsNotUtf8OpensExactly() {
        const TScratchFolder scratch;  // removes what QTemporaryDir cannot name
        const QByteArray root = QByteArray::fromStdString(scratch.Path());
        const QByteArray bad = root + "/bad\xff";
        for (const QByteArray& folder : {bad, bad + "/inner", root + "/bad\xef\xbf\xbd"})
            QVERIFY(mkdir(folder.constData(), 0755) == 0);
        const auto restore = qScopeGuard([] { QDir::setCurrent(QDir::tempPath()); });

        TDirectoryListBox list(nullptr);
        list.Open(root);
        const QString shown = QStringLiteral("bad\uFFFD");
        QCOMPARE(Rows(list).mid(RowCount(list) - 2), QStringList({shown, shown}));
        QCOMPARE(list.PathOfRow(RowCount(list) - 1), bad);
        list.setCurrentIndex(RowIndex(list, RowCount(list) - 1));
        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.Directory(), bad);
        QCOMPARE(CurrentDirectory(), bad);
        QCOMPARE(Rows(list).mid(RowCount(list) - 2), QStringList({shown, "inner"}));

        list.Open(root);
        const auto data = UriList({QUrl::fromEncoded("file://" + bad.toPercentEncoding("/"))});
        Qt::DropAction chosen = Qt::IgnoreAction;
        QVERIFY(DragAndDrop(list.viewport(), *data, Qt::CopyAction, &chosen));
        QTRY_COMPARE(list.Directory(), bad);
        QCOMPARE(CurrentDirectory(), bad);

        TDirectoryListBox started(nullptr);
        QCOMPARE(started.Directory(), bad);
        QCOMPARE(Rows(started)[CurrentRow(started)], shown);
    }

    // A folder that cannot be opened says so as the runtime does, then gives
    // the system's reason in the user's language; the log line stays English throughout.
    void AFailureGivesTheSystemsReasonInTheUsersLanguage() {
        const QByteArray before = std::setlocale(LC_ALL, nullptr);
        const QByteArray language = qgetenv("LANGUAGE");
        const auto restore = qScopeGuard([&] {
            std::setlocale(LC_ALL, before.constData());
            qputenv("LANGUAGE", language);
        });
        qputenv("LANGUAGE", "");
        QVERIFY2(std::setlocale(LC_ALL, "ja_JP.UTF-8"),
                 "no ja_JP.UTF-8 locale: run scripts/deps.sh test");
        QTemporaryDir temp;
        const QByteArray missing = Bytes(temp.filePath("missing"));
        TDirectoryListBox list(nullptr);
        try {
            list.Open(missing);
            QFAIL("no exception");
        } catch (const Exception& e) {
            QCOMPARE(QString::fromStdString(e.Message()),
                     QStringLiteral("I/O エラー (2)\n"
                                    "そのようなファイルやディレクトリはありません"));
            QCOMPARE(DiagnosticText(&e), "cannot open directory '" + missing.toStdString() +
                                             "': No such file or directory");
        }
    }

    void ShowsTheChainThenSortedVisibleSubfolders() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"b", "A", "c", ".hidden", "B2"});
        QFile file(temp.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(temp.filePath("c"), temp.filePath("link-to-c")));
        TDirectoryListBox list(nullptr);
        list.Open(Bytes(temp.path()));
        QStringList expected{"/"};
        for (const QString& part : temp.path().split('/', Qt::SkipEmptyParts))
            expected.append(part);
        const int chain = expected.size();
        expected << "A"
                 << "b"
                 << "B2"
                 << "c"
                 << "link-to-c";
        QCOMPARE(Rows(list), expected);
        QCOMPARE(CurrentRow(list), chain - 1);
        QCOMPARE(list.PathOfRow(chain), Bytes(temp.filePath("A")));
        QCOMPARE(list.PathOfRow(0), QByteArray("/"));
    }

    void OpeningMakesTheFolderCurrentWithoutTrailingSlash() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"x"});
        TDirectoryListBox list(nullptr);
        list.Open(Bytes(temp.path() + "/./y/..//x/"));
        QCOMPARE(list.Directory(), Bytes(temp.path() + "/x"));
        QCOMPARE(QDir::currentPath(), QDir(temp.path() + "/x").canonicalPath());
        list.Open("/x/../..");
        QCOMPARE(list.Directory(), QByteArray("/"));
        QCOMPARE(QDir::currentPath(), QStringLiteral("/"));
        QCOMPARE(CurrentRow(list), 0);
    }

    void AFolderThatCannotBeReadLeavesEverythingAsItWas() {
        QTemporaryDir temp;
        TDirectoryListBox list(nullptr);
        list.Open(Bytes(temp.path()));
        const QStringList before = Rows(list);
        try {
            list.Open(Bytes(temp.filePath("missing")));
            QFAIL("no exception");
        } catch (const Exception& e) {
            QCOMPARE(QString::fromStdString(e.Message()),
                     QStringLiteral("I/O エラー (2)\nNo such file or directory"));
        }
        QCOMPARE(list.Directory(), Bytes(temp.path()));
        QCOMPARE(Rows(list), before);
        QCOMPARE(QDir::currentPath(), QDir(temp.path()).canonicalPath());
    }

    void DoubleClickAndEnterOpenWhileClicksAndArrowsOnlyHighlight() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"one/inner", "two"});
        TDirectoryListBox list(nullptr);
        list.resize(233, 289);
        list.Open(Bytes(temp.path()));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const int first = CurrentRow(list) + 1;
        const QPoint onFirst = list.visualRect(RowIndex(list, first)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onFirst);
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(CurrentRow(list), first + 1);
        QCOMPARE(list.Directory(), Bytes(temp.path()));

        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.Directory(), Bytes(temp.filePath("two")));

        list.Open(Bytes(temp.path()));
        DoubleClick(list.viewport(), onFirst);
        QCOMPARE(list.Directory(), Bytes(temp.filePath("one")));
        QVERIFY(Rows(list).contains("inner"));
    }

    void EnterOpensTheHighlightedRow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+keypad Enter")
            << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier) << false;
    }
    void EnterOpensTheHighlightedRow() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"one"});
        TDirectoryListBox list(nullptr);
        list.Open(Bytes(temp.path()));
        list.setCurrentIndex(RowIndex(list, RowCount(list) - 1));
        QTest::keyClick(&list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(list.Directory(), Bytes(opens ? temp.filePath("one") : temp.path()));
    }

    // New folders show only once the list has been elsewhere: opening its own
    // folder again, by Enter or by choosing its volume again, changes nothing.
    void TheListIsRebuiltOnlyWhenItsFolderChanges() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"a"});
        TDirectoryListBox list(nullptr);
        TDriveComboBox box(nullptr);
        box.SetDirList(&list);
        list.Open(Bytes(temp.path()));
        int changes = 0;
        list.OnChange = [&](const QByteArray&) { ++changes; };
        const QStringList before = Rows(list);
        MakeFolders(temp.path(), {"new"});
        list.Open(Bytes(temp.path() + "/"));
        QTest::keyClick(&list, Qt::Key_Return);
        emit box.activated(box.VolumeOf(Bytes(temp.path())));
        QCOMPARE(Rows(list), before);
        QCOMPARE(changes, 0);

        list.Open(Bytes(temp.filePath("a")));
        list.Open(Bytes(temp.path()));
        QVERIFY(Rows(list).contains("new"));
        QCOMPARE(changes, 2);
    }

    void ChainRowsShowOpenFoldersAndSubfoldersClosedOnes() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"a", "b"});
        TDirectoryListBox list(nullptr);
        list.resize(233, 289);
        list.Open(Bytes(temp.path()));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        ExpectRowsDrawn(list, RowCount(list) - 2);
    }

    // Rows that stood on the chain of a deeper folder are subfolders after the
    // list has moved up: closed, and all at one indent.
    void RowsAreDrawnAnewWhenTheListMovesUp() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"a/b/c/d/e", "f", "g", "h", "i", "j"});
        TDirectoryListBox list(nullptr);
        list.resize(233, 600);
        list.Open(Bytes(temp.filePath("a/b/c/d")));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        ExpectRowsDrawn(list, RowCount(list) - 1);
        if (QTest::currentTestFailed())
            return;
        list.Open(Bytes(temp.path()));
        QCOMPARE(RowCount(list) - 6, int(FolderChainLength(temp.path())));
        ExpectRowsDrawn(list, RowCount(list) - 6);
    }

    void ShowsWhenItHasTheKeyboardFocus() {
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* list = new TDirectoryListBox(&window);
        list->setGeometry(0, 30, 233, 289);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        const QImage unfocused = list->grab().toImage();
        list->setFocus();
        QVERIFY(list->hasFocus());
        const QImage focused = list->grab().toImage();
        // Only the frame counts: the viewport may mark its current row anyway.
        const QRect inside = list->viewport()->geometry();
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (!inside.contains(x, y) && focused.pixel(x, y) != unfocused.pixel(x, y))
                    ++changed;
        QVERIFY2(changed >= list->width() + list->height(), qPrintable(QString::number(changed)));
    }

    // A file manager's drop of one local folder opens it, as a link or a copy,
    // never a move; anything else is refused, and the picker stays where it was.
    void AFolderDroppedOnEitherControlOpens_data() {
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("action");
        const int all = int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        const int copyOrMove = int(Qt::CopyAction | Qt::MoveAction);
        QTest::newRow("folder, any action") << "target" << all << int(Qt::LinkAction);
        QTest::newRow("folder, copy or move") << "target" << copyOrMove << int(Qt::CopyAction);
        QTest::newRow("folder, move only") << "target" << int(Qt::MoveAction) << 0;
        QTest::newRow("file") << "file" << all << 0;
        QTest::newRow("two folders") << "target|other" << all << 0;
        QTest::newRow("missing folder") << "missing" << all << 0;
        QTest::newRow("remote address") << "https://example.org/target" << all << 0;
        QTest::newRow("local file on another host") << "file://elsewhere/TEMP/target" << all << 0;
        // Either would open target, the name cut at the NUL or split at the "/".
        QTest::newRow("escaped NUL") << "file://TEMP/target%00zz" << all << 0;
        QTest::newRow("escaped slash") << "file://TEMP%2Ftarget" << all << 0;
        QTest::newRow("plain text") << "" << all << 0;
    }
    void AFolderDroppedOnEitherControlOpens() {
        QFETCH(QString, dropped);
        QFETCH(int, offered);
        QFETCH(int, action);
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"start", "target", "other"});
        QFile file(temp.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QList<QUrl> urls;
        for (const QString& name : dropped.split('|', Qt::SkipEmptyParts))
            urls << (name.contains(':') ? QUrl(QString(name).replace("TEMP", temp.path()))
                                        : QUrl::fromLocalFile(temp.filePath(name)));
        const auto data = UriList(urls);
        if (urls.isEmpty())
            data->setText(temp.filePath("target"));
        TDirectoryListBox list(nullptr);
        TDriveComboBox box(nullptr);
        box.SetDirList(&list);
        for (QWidget* target :
             {static_cast<QWidget*>(list.viewport()), static_cast<QWidget*>(&box)}) {
            list.Open(Bytes(temp.filePath("start")));
            Qt::DropAction chosen = Qt::IgnoreAction;
            const bool accepted = DragAndDrop(target, *data, Qt::DropActions(offered), &chosen);
            QCOMPARE(accepted, action != 0);
            const QString expected = temp.filePath(action != 0 ? "target" : "start");
            QTRY_COMPARE(list.Directory(), Bytes(expected));
            if (accepted)
                QCOMPARE(int(chosen), action);
        }
    }

    void ADroppedFolderThatVanishesBeforeItOpensIsReported() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"start", "brief"});
        TDirectoryListBox list(nullptr);
        TDriveComboBox box(nullptr);
        box.SetDirList(&list);
        list.Open(Bytes(temp.filePath("start")));
        const QStringList before = Rows(list);
        const auto data = UriList({QUrl::fromLocalFile(temp.filePath("brief"))});
        Qt::DropAction chosen = Qt::IgnoreAction;
        QVERIFY(DragAndDrop(&box, *data, Qt::CopyAction, &chosen));
        QVERIFY(QDir(temp.path()).rmdir("brief"));
        TModalSeen seen;
        AnswerNextModal(seen);
        QTRY_COMPARE(seen.Count, 1);
        QCOMPARE(seen.Text, QStringLiteral("I/O エラー (2)\nNo such file or directory."));
        QCOMPARE(list.Directory(), Bytes(temp.filePath("start")));
        QCOMPARE(Rows(list), before);
        QCOMPARE(box.currentIndex(), box.VolumeOf(Bytes(temp.path())));
    }

    void ASingleClickNeverOpensEvenWhereTheDesktopSaysSo() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"one"});
        TSingleClickStyle style;  // outlives the list that uses it
        TDirectoryListBox list(nullptr);
        list.setStyle(&style);
        list.resize(233, 289);
        list.Open(Bytes(temp.path()));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QPoint onOne = list.visualRect(RowIndex(list, RowCount(list) - 1)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onOne);
        QCOMPARE(CurrentRow(list), RowCount(list) - 1);
        QCOMPARE(list.Directory(), Bytes(temp.path()));
    }

    // A huge folder is listed in full before Open returns, in one reset of the
    // model, and a view of it asks for the rows in sight only: no row costs
    // more than its name until it is shown (bench/picker_bench times it).
    void AFolderWithManySubfoldersCostsOnlyTheRowsInSight() {
        const auto scratch = FastScratchFolder();
        const QByteArray root = QByteArray::fromStdString(scratch->Path());
        const int count = 100000;
        for (int i = 0; i < count; ++i)
            QVERIFY(mkdir((root + "/d" + QByteArray::number(i)).constData(), 0755) == 0);
        TDirectoryListBox list(nullptr);
        list.resize(233, 289);
        TCountingDelegate counting;
        list.setItemDelegate(&counting);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        int resets = 0;
        int inserts = 0;
        connect(list.model(), &QAbstractItemModel::modelReset, this, [&] { ++resets; });
        connect(list.model(), &QAbstractItemModel::rowsInserted, this, [&] { ++inserts; });
        counting.Rows.clear();
        list.Open(root);
        QCOMPARE(RowCount(list), count + int(FolderChainLength(QString::fromUtf8(root))));
        QCOMPARE(resets, 1);
        QCOMPARE(inserts, 0);
        list.scrollToBottom();
        list.viewport()->grab();
        const int inSight = list.viewport()->height() / 16 + 1;
        // Only the rows at the top and those at the bottom were asked for.
        QVERIFY2(counting.Rows.size() <= std::size_t(2 * inSight + 2),
                 qPrintable(QString::number(counting.Rows.size())));
        QVERIFY(counting.Rows.count(RowCount(list) - 1) > 0);
        list.setItemDelegate(nullptr);
    }

    void VolumeBoxListsTheReadyMountedVolumes() {
        TDriveComboBox box(nullptr);
        int ready = 0;
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
            if (volume.isValid() && volume.isReady()) {
                QVERIFY(box.itemText(ready).startsWith(volume.rootPath()));
                ++ready;
            }
        QCOMPARE(box.count(), ready);
        QVERIFY(box.VolumeOf(Bytes(QDir::tempPath())) >= 0);
    }

    void ChoosingAVolumeGoesToItsLastOpenedFolderElseItsRoot() {
        QTemporaryDir onTemp;
        TDirectoryListBox list(nullptr);
        TDriveComboBox box(nullptr);
        box.SetDirList(&list);
        const int tempVolume = box.VolumeOf(Bytes(onTemp.path()));
        // Another volume the box lists, with a folder of ours on it.
        std::unique_ptr<QTemporaryDir> elsewhere;
        QByteArray otherRoot;
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
            const QByteArray root = QFile::encodeName(volume.rootPath());
            if (elsewhere || !volume.isValid() || !volume.isReady() || box.VolumeOf(root) < 0 ||
                box.VolumeOf(root) == tempVolume)
                continue;
            auto candidate = std::make_unique<QTemporaryDir>(
                QFile::decodeName(JoinPath(root, "kazeruno-picker-XXXXXX")));
            if (candidate->isValid()) {
                elsewhere = std::move(candidate);
                otherRoot = root;
            }
        }
        if (!elsewhere)
            QSKIP("no second volume that this test may write to");
        const int otherVolume = box.VolumeOf(Bytes(elsewhere->path()));

        list.Open(Bytes(onTemp.path()));
        QCOMPARE(box.currentIndex(), tempVolume);
        emit box.activated(otherVolume);
        QCOMPARE(list.Directory(), otherRoot);
        list.Open(Bytes(elsewhere->path()));
        emit box.activated(tempVolume);
        QCOMPARE(list.Directory(), Bytes(onTemp.path()));
        emit box.activated(otherVolume);
        QCOMPARE(list.Directory(), Bytes(elsewhere->path()));
    }

  private:
    static qsizetype FolderChainLength(const QString& path) {
        return path.split('/', Qt::SkipEmptyParts).size() + 1;
    }
};

QTEST_MAIN(TFolderPickerTest)
#include "folder_picker_test.moc"
