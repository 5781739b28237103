/*
 * Shows the control's About box. The dialog template comes from the module's resources, and the
 * control's icon is converted from the resource bitmap into a Qt pixmap. The dialog then runs
 * modally under the given owner.
 */
#include "module/about_box.h"

#include "qt/qt_dialog.h"
#include "resources/module_dialogs.h"
#include "resources/resource_bitmap.h"

#include <QImage>
#include <QPixmap>

namespace zrk {

namespace {

// Copies the bitmap pixel by pixel into an RGB32 image, dropping anything besides red, green and
// blue.
QPixmap ToPixmap(const ResourceBitmap& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int32_t y = 0; y < bitmap.height; ++y)
        for (int32_t x = 0; x < bitmap.width; ++x) {
            const platform::Colour c = bitmap.At(x, y);
            image.setPixel(x, y, qRgb(c.Red(), c.Green(), c.Blue()));
        }
    return QPixmap::fromImage(image);
}

} // namespace

int32_t ShowAboutBox(QWidget* owner) {
    const platform::DialogTemplate dialog = LoadAboutBoxTemplate();
    platform::DialogHandler handler; // OK closes it
    platform::QtDialog::Pictures pictures;
    pictures.icon = ToPixmap(LoadControlIcon());
    // The result is whatever QtDialog::Run returns when the dialog closes.
    return platform::QtDialog::Run(owner, dialog, handler, pictures);
}

} // namespace zrk
