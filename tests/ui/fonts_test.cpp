// No text of either window is cut off or hidden, whichever Japanese font the
// user has: IPAPGothic, Noto Sans CJK JP alone, or neither (Qt's fallback).
// The set is chosen by a fontconfig file written before the application
// starts: fonts_test ipa|noto|none [QtTest options]. Run with QT_SCALE_FACTOR,
// it checks that both windows scale as a whole.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ui/design_font.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/application_title.h"
#include "vcl/button.h"
#include "vcl/check_box.h"
#include "vcl/label.h"
#include "vcl/panel.h"

using namespace kazeruno;
using namespace kazeruno::vcl;

namespace {

struct TFontSet {
    const char* Name;
    QStringList Folders;
    QString Family;  // the design font resolves to it; empty: to none of ours
};

const QString kLatin = QStringLiteral("/usr/share/fonts/truetype/dejavu");
const std::vector<TFontSet> kFontSets{
    {"ipa", {QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic"), kLatin}, "IPAPGothic"},
    {"noto", {QStringLiteral("/usr/share/fonts/opentype/noto"), kLatin}, "Noto Sans CJK JP"},
    {"none", {kLatin}, QString()},
};
const QStringList kJapaneseFamilies{"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"};

// A fontconfig file that offers only set's folders, with the system's rules.
QByteArray FontConfig(const TFontSet& set, const QString& cache) {
    QByteArray text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
        "<fontconfig>\n";
    for (const QString& folder : set.Folders)
        text += "<dir>" + folder.toUtf8() + "</dir>\n";
    text +=
        "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
        "<cachedir>/var/cache/fontconfig</cachedir>\n"
        "<cachedir>" +
        cache.toUtf8() + "</cachedir>\n</fontconfig>\n";
    return text;
}

// Where a widget's text is drawn, and how much it needs there.
struct TTextRoom {
    QString Text;
    QRectF Room;
    QSizeF Needed;
};

TTextRoom RoomOf(QWidget* widget) {
    const QFontMetricsF metrics(widget->font());
    if (auto* label = dynamic_cast<TLabel*>(widget))
        return {label->Caption(),
                label->contentsRect(),
                {metrics.horizontalAdvance(label->Caption()), metrics.height()}};
    auto* button = static_cast<QAbstractButton*>(widget);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool box = dynamic_cast<QCheckBox*>(button);
    const QRect room = button->style()->subElementRect(
        box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
    return {button->text(), room, {metrics.horizontalAdvance(button->text()), metrics.height()}};
}

// Siblings that paint over what lies under them, or draw a frame across it.
bool Opaque(const QWidget* widget) {
    return widget->autoFillBackground() || dynamic_cast<const TPanel*>(widget) ||
           dynamic_cast<const QLineEdit*>(widget) || dynamic_cast<const QPushButton*>(widget) ||
           dynamic_cast<const QComboBox*>(widget) ||
           dynamic_cast<const QAbstractScrollArea*>(widget);
}

// What keeps widget's text from being read whole, or empty.
QString CutOff(QWidget* widget) {
    const TTextRoom text = RoomOf(widget);
    QString faults;
    if (text.Needed.width() > text.Room.width() || text.Needed.height() > text.Room.height())
        faults += QStringLiteral(" needs %1x%2 in %3x%4")
                      .arg(text.Needed.width())
                      .arg(text.Needed.height())
                      .arg(text.Room.width())
                      .arg(text.Room.height());
    QWidget* parent = widget->parentWidget();
    if (!parent->rect().contains(widget->geometry()))
        faults += QStringLiteral(" reaches beyond its parent");
    for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (sibling != widget && sibling->isVisibleTo(parent) && Opaque(sibling) &&
            sibling->geometry().intersects(widget->geometry()))
            faults += QStringLiteral(" runs under ") + sibling->accessibleName();
    return faults.isEmpty() ? QString() : text.Text + faults;
}

QList<QWidget*> Texts(QWidget& window) {
    QList<QWidget*> texts;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if ((dynamic_cast<TLabel*>(widget) || dynamic_cast<TCheckBox*>(widget) ||
             dynamic_cast<TButton*>(widget)) &&
            widget->isVisibleTo(&window))
            texts.append(widget);
    return texts;
}

// The bounding box of what differs from the top-left pixel within area.
QRect Ink(const QImage& image, const QRect& area) {
    const QColor background = image.pixelColor(area.topLeft());
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

}  // namespace

class TFontsTest : public QObject {
    Q_OBJECT

  public:
    explicit TFontsTest(const TFontSet& set) : m_set(set) {}

  private slots:
    void initTestCase() { SetApplicationTitle(QStringLiteral("Kazeruno")); }

    void TheChosenFontSetIsInUse() {
        const QString family = QFontInfo(DesignFont(12)).family();
        if (!m_set.Family.isEmpty()) {
            QCOMPARE(family, m_set.Family);
            return;
        }
        for (const QString& japanese : kJapaneseFamilies)
            QVERIFY2(!QFontDatabase::families().contains(japanese), qPrintable(japanese));
        QVERIFY(!family.isEmpty());
    }

    void NoTextIsCutOff() {
        TForm1 main;
        main.Panel2->show();
        TForm2 about;
        QStringList faults;
        for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&about)})
            for (QWidget* text : Texts(*window))
                if (const QString fault = CutOff(text); !fault.isEmpty())
                    faults.append(fault);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void WindowsScaleAsAWhole() {
        const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
        TForm1 main;
        TForm2 about;
        for (TForm* window : {static_cast<TForm*>(&main), static_cast<TForm*>(&about)}) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCOMPARE(window->devicePixelRatioF(), factor);
            const QImage shot = window->grab().toImage();
            QCOMPARE(shot.size(), window->size() * factor);
        }
        // The text is drawn at the scale too, not at its designed pixel size.
        const QImage shot = main.grab().toImage();
        const QRect label(main.Label3->mapTo(&main, QPoint(0, 0)), main.Label3->size());
        const QRect ink = Ink(shot, QRect(label.topLeft() * factor, label.size() * factor));
        const qreal advance = QFontMetricsF(main.Label3->font()).horizontalAdvance("先頭文字列");
        QVERIFY2(ink.width() >= 0.8 * advance * factor,
                 qPrintable(QStringLiteral("%1 of %2").arg(ink.width()).arg(advance * factor)));
    }

  private:
    const TFontSet& m_set;
};

int main(int argc, char** argv) {
    const TFontSet* set = nullptr;
    for (const TFontSet& candidate : kFontSets)
        if (argc > 1 && std::strcmp(argv[1], candidate.Name) == 0)
            set = &candidate;
    if (!set) {
        std::fprintf(stderr, "usage: %s ipa|noto|none [QtTest options]\n", argv[0]);
        return 2;
    }
    // Fontconfig reads its file once, when the application's fonts are first
    // needed: it must be in place before the application starts.
    QTemporaryDir folder;
    QFile config(folder.filePath("fonts.conf"));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(FontConfig(*set, folder.filePath("cache"))) < 0)
        return 2;
    config.close();
    qputenv("FONTCONFIG_FILE", config.fileName().toUtf8());

    argv[1] = argv[0];
    int qtArgc = argc - 1;
    QApplication application(qtArgc, argv + 1);
    TFontsTest test(*set);
    return QTest::qExec(&test, qtArgc, argv + 1);
}

#include "fonts_test.moc"
