// Text colours on the desktop's colour scheme: on a light palette the labels
// keep their designed black and blue; on a dark one every label of both
// windows reads on its background (4.5:1), black ones in the palette's window
// text and blue ones in a lighter blue, also when the scheme changes while the
// windows are open.
#include <QApplication>
#include <QImage>
#include <QtTest>
#include <memory>

#include "ui/form1.h"
#include "ui/form2.h"
#include "vcl/application.h"
#include "vcl/application_title.h"
#include "vcl/check_box.h"
#include "vcl/label.h"
#include "vcl/panel.h"
#include "vcl/readable_colour.h"

using namespace kazeruno;
using namespace kazeruno::vcl;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);

// A desktop palette from its window and text colours (buttons drawn alike).
QPalette DesktopPalette(const QColor& window, const QColor& text) {
    QPalette palette(QApplication::palette());
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, window);
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    return palette;
}

// The dark GTK theme as Qt reads it (Adwaita:dark through the gtk3 platform theme).
QPalette AdwaitaDark() {
    QPalette palette = DesktopPalette(QColor(0x32, 0x32, 0x32), QColor(0xf0, 0xf0, 0xf0));
    palette.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    return palette;
}

// Makes palette the desktop's scheme; open windows take it up from posted events.
void UseScheme(const QPalette& palette) {
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

bool IsBlue(const QColor& colour) {
    return colour.blue() > colour.red() && colour.blue() > colour.green() &&
           colour.red() == colour.green();
}

QColor TextColour(const TLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

QColor Background(const TLabel* label) {
    return label->palette().color(QPalette::Window);
}

// The pixel of the drawn label that differs most from its background.
double DrawnContrast(const TLabel* label) {
    const QImage image = label->window()->grab().toImage();
    const QRect area(label->mapTo(label->window(), QPoint(0, 0)), label->size());
    const QColor background = Background(label);
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), background));
    return best;
}

// Whether any pixel drawn for label is of a blue hue (text anti-aliasing included).
bool DrawsBlue(const TLabel* label) {
    const QImage image = label->window()->grab().toImage();
    const QRect area(label->mapTo(label->window(), QPoint(0, 0)), label->size());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.blue() > pixel.red() + 40 && pixel.blue() > pixel.green() + 40)
                return true;
        }
    return false;
}

// The windows' labels designed black, blue, or in the window's text colour.
struct TDesignedColours {
    QList<TLabel*> Black;
    QList<TLabel*> Blue;
    QList<TLabel*> Plain;
};

TDesignedColours ColoursOf(TForm1& main, TForm2& about) {
    return {{main.Label3, main.Label2},
            {main.Label4, main.Label9, main.Label6, about.Label4},
            {main.Label1, main.Label7, main.Label8, main.Label5, about.Label1, about.Label2,
             about.Label3}};
}

}  // namespace

class TColoursTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        SetApplicationTitle(QStringLiteral("Kazeruno"));
        m_light = QApplication::palette();
        QVERIFY(!IsDarkPalette(m_light));
    }

    void init() { UseScheme(m_light); }
    void cleanupTestCase() { UseScheme(m_light); }

    void ReadableColourOnDesktopPalettes_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::newRow("Fusion light") << QColor(0xef, 0xef, 0xef) << QColor(0, 0, 0);
        QTest::newRow("grey text on white") << QColor(255, 255, 255) << QColor(0x31, 0x36, 0x3b);
        QTest::newRow("Adwaita dark") << QColor(0x32, 0x32, 0x32) << QColor(0xf0, 0xf0, 0xf0);
        QTest::newRow("Breeze dark") << QColor(0x31, 0x36, 0x3b) << QColor(0xfc, 0xfc, 0xfc);
        QTest::newRow("black") << QColor(0, 0, 0) << QColor(255, 255, 255);
        QTest::newRow("dim grey") << QColor(0x5a, 0x5a, 0x5a) << QColor(255, 255, 255);
    }
    void ReadableColourOnDesktopPalettes() {
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        const QPalette palette = DesktopPalette(window, text);
        const QColor black = ReadableTextColour(kBlack, palette);
        const QColor blue = ReadableTextColour(kBlue, palette);
        if (!IsDarkPalette(palette)) {
            QCOMPARE(black, kBlack);
            QCOMPARE(blue, kBlue);
            return;
        }
        QCOMPARE(black, text);
        QVERIFY2(ContrastRatio(blue, window) >= kLightenedContrast, qPrintable(blue.name()));
        QVERIFY2(IsBlue(blue), qPrintable(blue.name()));
        // A colour that already reads keeps its own shade.
        const QColor yellow(255, 255, 0);
        if (ContrastRatio(yellow, window) >= kReadableContrast)
            QCOMPARE(ReadableTextColour(yellow, palette), yellow);
    }

    // Disabled (during a batch) every label greys as the plain ones do, the
    // designed colours included; enabled again, they come back.
    void DisabledWindowGreysEveryLabelAlike_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void DisabledWindowGreysEveryLabelAlike() {
        QFETCH(bool, dark);
        if (dark)
            UseScheme(AdwaitaDark());
        TForm1 main;
        TForm2 about;
        main.kocheck->SetChecked(true);
        main.Panel2->show();
        const TDesignedColours labels = ColoursOf(main, about);
        main.SetEnabled(false);
        about.SetEnabled(false);
        const QColor grey = main.Label1->palette().color(QPalette::Disabled, QPalette::WindowText);
        for (TLabel* label : labels.Black + labels.Blue + labels.Plain) {
            QVERIFY(!label->isEnabled());
            QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText), grey);
        }
        for (TLabel* label : labels.Blue)
            QVERIFY2(!DrawsBlue(label), qPrintable(label->Caption()));
        main.SetEnabled(true);
        about.SetEnabled(true);
        for (TLabel* label : labels.Blue) {
            QVERIFY2(DrawsBlue(label), qPrintable(label->Caption()));
            QVERIFY(IsBlue(TextColour(label)));
        }
        if (!dark) {
            for (TLabel* label : labels.Black)
                QCOMPARE(TextColour(label), kBlack);
        }
    }

    void LightPaletteKeepsTheDesignedColours() {
        TForm1 main;
        TForm2 about;
        const TDesignedColours labels = ColoursOf(main, about);
        for (TLabel* label : labels.Black)
            QCOMPARE(TextColour(label), kBlack);
        for (TLabel* label : labels.Blue)
            QCOMPARE(TextColour(label), kBlue);
        for (TLabel* label : labels.Plain)
            QCOMPARE(TextColour(label), m_light.color(QPalette::WindowText));
    }

    void DarkPaletteKeepsEveryLabelReadable() {
        UseScheme(AdwaitaDark());
        TForm1 main;
        TForm2 about;
        main.Panel2->show();
        CheckReadableOnDark(main, about);
    }

    void LabelsFollowTheSchemeWhileOpen() {
        TForm1 main;
        TForm2 about;
        main.Panel2->show();
        UseScheme(AdwaitaDark());
        CheckReadableOnDark(main, about);
        UseScheme(m_light);
        LightPaletteKeepsTheDesignedColours();
    }

  private:
    void CheckReadableOnDark(TForm1& main, TForm2& about) {
        const QColor windowText = AdwaitaDark().color(QPalette::WindowText);
        const TDesignedColours labels = ColoursOf(main, about);
        for (TLabel* label : labels.Black)
            QCOMPARE(TextColour(label), windowText);
        for (TLabel* label : labels.Blue)
            QVERIFY2(IsBlue(TextColour(label)), qPrintable(label->Caption()));
        for (const TLabel* label : main.findChildren<TLabel*>() + about.findChildren<TLabel*>()) {
            const double contrast = ContrastRatio(TextColour(label), Background(label));
            QVERIFY2(contrast >= kReadableContrast,
                     qPrintable(label->Caption() + ": " + QString::number(contrast)));
            // Drawn as the palette says: anti-aliasing takes off a little, but
            // the drawn text still reads.
            const double drawn = DrawnContrast(label);
            QVERIFY2(drawn >= 0.85 * contrast, qPrintable(label->Caption()));
            QVERIFY2(drawn >= kReadableContrast,
                     qPrintable(label->Caption() + ": drawn " + QString::number(drawn)));
        }
    }

    QPalette m_light;
};

QTEST_MAIN(TColoursTest)
#include "colours_test.moc"
