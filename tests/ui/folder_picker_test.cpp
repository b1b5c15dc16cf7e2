// The folder picker: what the folder list shows and opens, how the process's
// current directory follows it, its failures, its speed on a huge folder, and
// how the volume box moves it.
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProxyStyle>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "modal_answer.h"
#include "platform/exceptions.h"
#include "platform/vcl/application.h"
#include "platform/vcl/directory_list_box.h"
#include "platform/vcl/drive_combo_box.h"
#include "platform/vcl/folder_listing.h"

namespace {

QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows.append(list.item(i)->text().trimmed());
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

// A temporary folder in /dev/shm when that is there (faster), else in the temp folder.
std::unique_ptr<QTemporaryDir> FastTempDir() {
    if (QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        return std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/kazeruno-picker-XXXXXX"));
    return std::make_unique<QTemporaryDir>();
}

}  // namespace

// A desktop theme that activates list items on a single click, as some do.
class SingleClickStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

class FolderPickerTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { TApplication::SetTitle(QStringLiteral("Kazeruno")); }

    void startsAtTheCurrentDirectory() {
        QTemporaryDir temp;
        QVERIFY(QDir::setCurrent(temp.path()));
        TDirectoryListBox list(nullptr);
        QCOMPARE(list.Directory(), QDir(temp.path()).canonicalPath());
    }

    void showsTheChainThenSortedVisibleSubfolders() {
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
        QCOMPARE(list.currentRow(), chain - 1);
        QCOMPARE(list.PathOfRow(chain), temp.filePath("A"));
        QCOMPARE(list.PathOfRow(0), QStringLiteral("/"));
    }

    void openingMakesTheFolderCurrentWithoutTrailingSlash() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"x"});
        TDirectoryListBox list(nullptr);
        list.Open(temp.path() + "/x/");
        QCOMPARE(list.Directory(), temp.path() + "/x");
        QCOMPARE(QDir::currentPath(), QDir(temp.path() + "/x").canonicalPath());
        list.Open(QStringLiteral("/"));
        QCOMPARE(list.Directory(), QStringLiteral("/"));
        QCOMPARE(QDir::currentPath(), QStringLiteral("/"));
        QCOMPARE(list.currentRow(), 0);
    }

    void aFolderThatCannotBeReadLeavesEverythingAsItWas() {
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

    void doubleClickAndEnterOpenWhileClicksAndArrowsOnlyHighlight() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"one/inner", "two"});
        TDirectoryListBox list(nullptr);
        list.resize(233, 289);
        list.Open(temp.path());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const int first = list.currentRow() + 1;
        const QPoint onFirst = list.visualItemRect(list.item(first)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onFirst);
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.currentRow(), first + 1);
        QCOMPARE(list.Directory(), temp.path());

        QTest::keyClick(&list, Qt::Key_Return);
        QCOMPARE(list.Directory(), temp.filePath("two"));

        list.Open(temp.path());
        DoubleClick(list.viewport(), onFirst);
        QCOMPARE(list.Directory(), temp.filePath("one"));
        QVERIFY(Rows(list).contains("inner"));
    }

    void aSingleClickNeverOpensEvenWhereTheDesktopSaysSo() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"one"});
        SingleClickStyle style;  // outlives the list that uses it
        TDirectoryListBox list(nullptr);
        list.setStyle(&style);
        list.resize(233, 289);
        list.Open(temp.path());
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const QPoint onOne = list.visualItemRect(list.item(list.count() - 1)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onOne);
        QCOMPARE(list.currentRow(), list.count() - 1);
        QCOMPARE(list.Directory(), temp.path());
    }

    void aFolderWithManySubfoldersOpensQuickly() {
        const auto temp = FastTempDir();
        QVERIFY(temp->isValid());
        const QByteArray root = temp->path().toUtf8();
        const int count = 100000;
        for (int i = 0; i < count; ++i)
            QVERIFY(mkdir((root + "/d" + QByteArray::number(i)).constData(), 0755) == 0);
        TDirectoryListBox list(nullptr);
        QElapsedTimer clock;
        clock.start();
        list.Open(temp->path());
        const qint64 ms = clock.elapsed();
        qInfo("opening a folder of %d subfolders took %lld ms", count, ms);
        QCOMPARE(list.count(), count + int(FolderChainLength(temp->path())));
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
    }

    void volumeBoxListsTheReadyMountedVolumes() {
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

    void choosingAVolumeGoesToItsLastOpenedFolderElseItsRoot() {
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

    void aVolumeThatCannotBeReadIsReportedAndTheListStays() {
        QTemporaryDir temp;
        MakeFolders(temp.path(), {"gone"});
        TDirectoryListBox list(nullptr);
        TDriveComboBox box(nullptr);
        box.SetDirList(&list);
        list.Open(temp.filePath("gone"));
        const QStringList before = Rows(list);
        QVERIFY(QDir(temp.filePath("gone")).removeRecursively());
        const int volume = box.VolumeOf(temp.path());
        TModalSeen seen;
        AnswerNextModal(seen);
        emit box.activated(volume);
        QCOMPARE(seen.Count, 1);
        QCOMPARE(seen.Caption, QStringLiteral("Kazeruno"));
        QCOMPARE(seen.Text, QStringLiteral("I/O エラー (2)"));
        QCOMPARE(list.Directory(), temp.filePath("gone"));
        QCOMPARE(Rows(list), before);
        QCOMPARE(box.currentIndex(), volume);
    }

  private:
    static qsizetype FolderChainLength(const QString& path) {
        return path.split('/', Qt::SkipEmptyParts).size() + 1;
    }
};

QTEST_MAIN(FolderPickerTest)
#include "folder_picker_test.moc"
