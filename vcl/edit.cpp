/*
 * Passes each character typed into a line edit through OnKeyPress before Qt inserts it.
 * keyPressEvent turns control keys into their codes, lets keys without a character and Ctrl
 * shortcuts through, ignores Alt and Super combinations, and filters printable text.
 * inputMethodEvent filters what an input method commits. Filtered runs the handler through
 * Dispatch, so a handler that throws discards the key.
 */
#include "vcl/edit.h"

#include <QKeyEvent>
#include <optional>

#include "vcl/dispatch.h"

namespace kazeruno::vcl {

namespace {

// The control character a key stands for as a typed character, if it is one.
std::optional<char32_t> ControlCharacter(const QKeyEvent& event) {
    // Shift is masked out, so Ctrl+Shift+A still gives 1.
    const Qt::KeyboardModifiers held =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event.key();
    if (held == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
        return char32_t(key - Qt::Key_A + 1);
    if (held == Qt::ControlModifier && key == Qt::Key_Backspace)
        return char32_t(127);
    // Any other modified key, such as Alt+Escape, is not a control character.
    if (held != Qt::NoModifier)
        return std::nullopt;
    switch (key) {
        case Qt::Key_Backspace:
            return char32_t(8);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return char32_t(13);
        case Qt::Key_Escape:
            return char32_t(27);
        default:
            return std::nullopt;
    }
}

// Empty text, or any character below 32 or equal to 127, counts as not printable.
bool IsPrintable(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    return !text.isEmpty();
}

}  // namespace

TEdit::TEdit(QWidget* parent) : TControl(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { Dispatch(OnChange); });
}

char32_t TEdit::Filtered(char32_t key) {
    char32_t result = key;
    // The handler edits a copy; when it throws, Dispatch reports the failure and the key becomes
    // 0.
    if (!Dispatch([&] {
            if (OnKeyPress)
                OnKeyPress(result);
        }))
        return 0;
    return result;
}

QString TEdit::FilteredText(const QString& text) {
    QString kept;
    for (const char32_t c : text.toUcs4())
        if (const char32_t k = Filtered(c))
            kept += QString::fromUcs4(&k, 1);
    return kept;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<char32_t> control = ControlCharacter(*event)) {
        // A discarded key is accepted here, so the base class never sees it. A key changed to
        // another non-zero code still gets Qt's handling of the original key.
        if (Filtered(*control) == 0)
            event->accept();
        else
            QLineEdit::keyPressEvent(event);
        return;
    }
    // Alt and Super combinations are shortcuts (menu access keys among them),
    // never typed characters: they must not slip a character past the filter.
    const QString typed = event->text();
    if (IsPrintable(typed) && (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier))) {
        event->ignore();
        return;
    }
    // Keys without a character (arrows, Home, Delete …) and Ctrl shortcuts are
    // not typed characters.
    if (!IsPrintable(typed) || (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString kept = FilteredText(typed);
    // Unchanged text gets Qt's own handling and changed text is inserted directly. A key that is
    // fully discarded inserts nothing but is still accepted.
    if (kept == typed)
        QLineEdit::keyPressEvent(event);
    else if (!kept.isEmpty())
        insert(kept);
    event->accept();
}

void TEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    const QString kept = committed.isEmpty() ? committed : FilteredText(committed);
    if (kept == committed) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The preedit text and attributes carry over; only the commit string becomes its filtered
    // form.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

}  // namespace kazeruno::vcl
