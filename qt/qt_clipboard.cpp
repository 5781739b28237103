/*
 * Gives plain-text access to the Qt application clipboard. The clipboard is looked up again on
 * each call and is null when the running application is not a QGuiApplication, so every call then
 * reports no text or failure.
 */
#include "qt/qt_clipboard.h"

#include "qt/qt_convert.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {
namespace {

QClipboard* Clipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

} // namespace

bool ClipboardHasUnicodeText() {
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

std::optional<std::u16string> ReadClipboardText() {
    if (!ClipboardHasUnicodeText())
        return std::nullopt;
    std::u16string text = ToU16(Clipboard()->text());
    // Cuts the text at its first zero character, so "ab", zero, "cd" reads back as "ab".
    if (const size_t end = text.find(u'\0'); end != std::u16string::npos)
        text.resize(end);
    return text;
}

bool WriteClipboardText(std::u16string_view text) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard)
        return false;
    const QString value = ToQString(text);
    clipboard->setText(value);
    // The clipboard reports no failure itself; what it now holds tells.
    return clipboard->text() == value;
}

} // namespace platform
