#include "vcl/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QObject>
#include <QScreen>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

#include "vcl/window_system.h"

namespace kazeruno::vcl {

namespace {

// Where a window's side of length starts along one axis of the area, moved as
// little as possible: wholly inside when it fits, else with its start inside.
int FittedStart(int start, int length, int areaStart, int areaLength) {
    const int last =
        length <= areaLength ? areaStart + areaLength - length : areaStart + areaLength - 1;
    return std::clamp(start, areaStart, std::max(areaStart, last));
}

// The frame in the window's own pixels: the window manager counts device pixels.
QMargins Logical(const QMargins& frame, qreal ratio) {
    const auto logical = [ratio](int pixels) { return int(std::ceil(pixels / ratio)); };
    return QMargins(logical(frame.left()), logical(frame.top()), logical(frame.right()),
                    logical(frame.bottom()));
}

class TScreenFit : public QObject {
  public:
    TScreenFit(QWidget& window, TScreenPlacement placement)
        : QObject(&window), m_window(window), m_placement(placement) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_window)
            return false;
        switch (event->type()) {
            case QEvent::Show:
                if (!event->spontaneous())
                    PlaceBeforeMapping();
                break;
            // The first paint follows the window manager's framing and mapping.
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Paint:
                PlaceAgainOnceFramed();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void PlaceBeforeMapping() {
        // The place asked for: while the window manager frames the window,
        // pos() passes through places of its own.
        m_corner = m_window.pos();
        m_size = m_window.size();
        m_assumedFrame = QMargins();
        if (m_placement == TScreenPlacement::Centred) {
            const QWidget* active = QApplication::activeWindow();
            if (active && active != &m_window)
                m_assumedFrame = Logical(AnnouncedFrame(*active).value_or(QMargins()),
                                         active->devicePixelRatioF());
        }
        Place(*m_assumedFrame);
    }

    void PlaceAgainOnceFramed() {
        if (!m_assumedFrame || !m_window.isVisible())
            return;
        const std::optional<QMargins> frame = AnnouncedFrame(m_window);
        if (!frame)
            return;
        const QMargins logical = Logical(*frame, m_window.devicePixelRatioF());
        const QMargins assumed = *m_assumedFrame;
        // Before placing, whose own move comes back here.
        m_assumedFrame.reset();
        if (logical != assumed)
            Place(logical);
    }

    void Place(const QMargins& frame) {
        QScreen* screen = m_placement == TScreenPlacement::AsMoved
                              ? QGuiApplication::screenAt(m_corner)
                              : nullptr;
        if (!screen)
            screen = m_window.screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        QRect outer(m_corner, m_size.grownBy(frame));
        if (m_placement == TScreenPlacement::Centred)
            outer.moveCenter(area.center());
        const QPoint fitted(FittedStart(outer.x(), outer.width(), area.left(), area.width()),
                            FittedStart(outer.y(), outer.height(), area.top(), area.height()));
        // A window left where it was asked to be is not moved again.
        if (m_placement == TScreenPlacement::AsMoved && fitted == m_corner)
            return;
        // The client's own place: what move() means depends on whether Qt knows the frame yet.
        m_window.setGeometry(QRect(fitted + QPoint(frame.left(), frame.top()), m_size));
    }

    QWidget& m_window;
    const TScreenPlacement m_placement;
    QPoint m_corner;  // where the window was moved to before it showed
    // The size it showed with: while the window manager frames the window, a
    // late configure notice can pass a size through that the window had
    // before its layout set it (Qt's default 640x480).
    QSize m_size;
    std::optional<QMargins> m_assumedFrame;  // until the window manager's own is known
};

}  // namespace

void KeepOnScreen(QWidget& window, TScreenPlacement placement) {
    new TScreenFit(window, placement);
}

}  // namespace kazeruno::vcl
