// The folder picker: what the folder list shows and opens, how the process's
// current directory follows it, its failures (an unreadable or deleted start
// folder among them), when it is rebuilt, its icons and focus frame, folders
// dropped on it, its speed on a huge folder, and how the volume box moves it.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "modal_answer.h"
#include "platform/exceptions.h"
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
        list.Open(temp.path());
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
        QCOMPARE(list.Directory(), QDir(temp.path()).canonicalPath());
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
            QCOMPARE(list.Directory(), unreadable);
            QCOMPARE(Rows(list), ChainRows(unreadable));
            QCOMPARE(CurrentRow(list), RowCount(list) - 1);
            QCOMPARE(QDir::currentPath(), unreadable);
        }

        const QString gone = root + "/gone";
        QVERIFY(QDir::setCurrent(gone));
        QVERIFY(QDir(root).rmdir("gone"));
        TDirectoryListBox list(nullptr);
        QCOMPARE(list.Directory(), gone);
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
        list.Open(root);
        list.Open(root + "/unreadable");
        QCOMPARE(Rows(list), ChainRows(root + "/unreadable"));
        QCOMPARE(QDir::currentPath(), root + "/unreadable");

        list.Open(root);
        const QStringList before = Rows(list);
        try {
            list.Open(root + "/closed");
            QFAIL("no exception");
        } catch (const Exception& e) {
            QCOMPARE(QString::fromStdString(e.Message()), QStringLiteral("I/O エラー (13)"));
        }
        QCOMPARE(list.Directory(), root);
        QCOMPARE(Rows(list), before);
        QCOMPARE(QDir::currentPath(), root);
    }

    void ShowsTheChainThenSortedVisibleSubfolders() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"b", "A", "c", ".hidden", "B2"});
        QFile file(temp.filePath("file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(temp.filePath("c"), temp.filePath("link-to-c")));
        TDirectoryListBox list(nullptr);
        list.Open(temp.path());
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
        QCOMPARE(list.PathOfRow(chain), temp.filePath("A"));
        QCOMPARE(list.PathOfRow(0), QStringLiteral("/"));
    }

    void OpeningMakesTheFolderCurrentWithoutTrailingSlash() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"x"});
        TDirectoryListBox list(nullptr);
        list.Open(temp.path() + "/x/");
        QCOMPARE(list.Directory(), temp.path() + "/x");
        QCOMPARE(QDir::currentPath(), QDir(temp.path() + "/x").canonicalPath());
        list.Open(QStringLiteral("/"));
        QCOMPARE(list.Directory(), QStringLiteral("/"));
        QCOMPARE(QDir::currentPath(), QStringLiteral("/"));
        QCOMPARE(CurrentRow(list), 0);
    }

    void AFolderThatCannotBeReadLeavesEverythingAsItWas() {
        QTemporaryDir temp;
        TDirectoryListBox list(nullptr);
        list.Open(temp.path());
        const QStringList before = Rows(list);
        try {
            list.Open(temp.filePath("missing"));
            QFAIL("no exception");
        } catch (const Exception& e) {
            QCOMPARE(QString::fromStdString(e.Message()), QStringLiteral("I/O エラー (2)"));
        }
        QCOMPARE(list.Directory(), temp.path());
        QCOMPARE(Rows(list), before);
        QCOMPARE(QDir::currentPath(), QDir(temp.path()).canonicalPath());
    }

    void DoubleClickAndEnterOpenWhileClicksAndArrowsOnlyHighlight() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"one/inner", "two"});
        TDirectoryListBox list(nullptr);
        list.resize(233, 289);
        list.Open(temp.path());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const int first = CurrentRow(list) + 1;
        const QPoint onFirst = list.visualRect(RowIndex(list, first)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onFirst);
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(CurrentRow(list), first + 1);
        QCOMPARE(list.Directory(), temp.path());

        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.Directory(), temp.filePath("two"));

        list.Open(temp.path());
        DoubleClick(list.viewport(), onFirst);
        QCOMPARE(list.Directory(), temp.filePath("one"));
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
        list.Open(temp.path());
        list.setCurrentIndex(RowIndex(list, RowCount(list) - 1));
        QTest::keyClick(&list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(list.Directory(), opens ? temp.filePath("one") : temp.path());
    }

    // New folders show only once the list has been elsewhere: opening its own
    // folder again, by Enter or by choosing its volume again, changes nothing.
    void TheListIsRebuiltOnlyWhenItsFolderChanges() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"a"});
        TDirectoryListBox list(nullptr);
        TDriveComboBox box(nullptr);
        box.SetDirList(&list);
        list.Open(temp.path());
        int changes = 0;
        list.OnChange = [&](const QString&) { ++changes; };
        const QStringList before = Rows(list);
        MakeFolders(temp.path(), {"new"});
        list.Open(temp.path() + "/");
        QTest::keyClick(&list, Qt::Key_Return);
        emit box.activated(box.VolumeOf(temp.path()));
        QCOMPARE(Rows(list), before);
        QCOMPARE(changes, 0);

        list.Open(temp.filePath("a"));
        list.Open(temp.path());
        QVERIFY(Rows(list).contains("new"));
        QCOMPARE(changes, 2);
    }

    void ChainRowsShowOpenFoldersAndSubfoldersClosedOnes() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"a", "b"});
        TDirectoryListBox list(nullptr);
        list.resize(233, 289);
        list.Open(temp.path());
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
        list.Open(temp.filePath("a/b/c/d"));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        ExpectRowsDrawn(list, RowCount(list) - 1);
        if (QTest::currentTestFailed())
            return;
        list.Open(temp.path());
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
    // never a move; anything else is refused.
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
            urls << (name.contains(':') ? QUrl(name) : QUrl::fromLocalFile(temp.filePath(name)));
        const auto data = UriList(urls);
        if (urls.isEmpty())
            data->setText(temp.filePath("target"));
        TDirectoryListBox list(nullptr);
        TDriveComboBox box(nullptr);
        box.SetDirList(&list);
        for (QWidget* target :
             {static_cast<QWidget*>(list.viewport()), static_cast<QWidget*>(&box)}) {
            list.Open(temp.filePath("start"));
            Qt::DropAction chosen = Qt::IgnoreAction;
            const bool accepted = DragAndDrop(target, *data, Qt::DropActions(offered), &chosen);
            QCOMPARE(accepted, action != 0);
            const QString expected = temp.filePath(action != 0 ? "target" : "start");
            QTRY_COMPARE(list.Directory(), expected);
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
        list.Open(temp.filePath("start"));
        const QStringList before = Rows(list);
        const auto data = UriList({QUrl::fromLocalFile(temp.filePath("brief"))});
        Qt::DropAction chosen = Qt::IgnoreAction;
        QVERIFY(DragAndDrop(&box, *data, Qt::CopyAction, &chosen));
        QVERIFY(QDir(temp.path()).rmdir("brief"));
        TModalSeen seen;
        AnswerNextModal(seen);
        QTRY_COMPARE(seen.Count, 1);
        QCOMPARE(seen.Text, QStringLiteral("I/O エラー (2)"));
        QCOMPARE(list.Directory(), temp.filePath("start"));
        QCOMPARE(Rows(list), before);
        QCOMPARE(box.currentIndex(), box.VolumeOf(temp.path()));
    }

    void ASingleClickNeverOpensEvenWhereTheDesktopSaysSo() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"one"});
        TSingleClickStyle style;  // outlives the list that uses it
        TDirectoryListBox list(nullptr);
        list.setStyle(&style);
        list.resize(233, 289);
        list.Open(temp.path());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QPoint onOne = list.visualRect(RowIndex(list, RowCount(list) - 1)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onOne);
        QCOMPARE(CurrentRow(list), RowCount(list) - 1);
        QCOMPARE(list.Directory(), temp.path());
    }

    void AFolderWithManySubfoldersOpensQuickly() {
        const auto scratch = FastScratchFolder();
        const QString path = QString::fromStdString(scratch->Path());
        const QByteArray root = path.toUtf8();
        const int count = 100000;
        for (int i = 0; i < count; ++i)
            QVERIFY(mkdir((root + "/d" + QByteArray::number(i)).constData(), 0755) == 0);
        TDirectoryListBox list(nullptr);
        QElapsedTimer clock;
        clock.start();
        list.Open(path);
        const qint64 ms = clock.elapsed();
        qInfo("opening a folder of %d subfolders took %lld ms", count, ms);
        QCOMPARE(RowCount(list), count + int(FolderChainLength(path)));
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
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
        QVERIFY(box.VolumeOf(QDir::tempPath()) >= 0);
    }

    void ChoosingAVolumeGoesToItsLastOpenedFolderElseItsRoot() {
        QTemporaryDir onTemp;
        TDirectoryListBox list(nullptr);
        TDriveComboBox box(nullptr);
        box.SetDirList(&list);
        const int tempVolume = box.VolumeOf(onTemp.path());
        std::unique_ptr<QTemporaryDir> elsewhere;
        for (int i = 0; i < box.count() && !elsewhere; ++i) {
            if (i == tempVolume)
                continue;
            auto candidate = std::make_unique<QTemporaryDir>(
                JoinPath(box.RootOf(i), QStringLiteral("kazeruno-picker-XXXXXX")));
            if (candidate->isValid())
                elsewhere = std::move(candidate);
        }
        if (!elsewhere)
            QSKIP("no second volume that this test may write to");
        const int otherVolume = box.VolumeOf(elsewhere->path());

        list.Open(onTemp.path());
        QCOMPARE(box.currentIndex(), tempVolume);
        emit box.activated(otherVolume);
        QCOMPARE(list.Directory(), box.RootOf(otherVolume));
        list.Open(elsewhere->path());
        emit box.activated(tempVolume);
        QCOMPARE(list.Directory(), onTemp.path());
        emit box.activated(otherVolume);
        QCOMPARE(list.Directory(), elsewhere->path());
    }

  private:
    static qsizetype FolderChainLength(const QString& path) {
        return path.split('/', Qt::SkipEmptyParts).size() + 1;
    }
};

QTEST_MAIN(TFolderPickerTest)
#include "folder_picker_test.moc"
