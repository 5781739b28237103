// The module's own dialog templates and strings: the About box and the property page (dialog
// 200), and the string resources naming the control, the page and its caption.
#pragma once

#include "platform/dialog.h"

#include <cstdint>
#include <string>

namespace zrk {

constexpr int32_t kAboutBoxDialogId = 100;
constexpr int32_t kPropertyPageDialogId = 200;

// String resources.
constexpr int32_t kControlTypeNameString = 1;       // "ZRKAXMapEditor Control"
constexpr int32_t kPropertyPageTypeNameString = 2;  // "ZRKAXMapEditor Property Page"
constexpr int32_t kPropertyPageCaptionString = 200; // "General"
// The string of that id; empty for an id the module does not have.
std::u16string LoadModuleString(int32_t id);

// The About box: the control's icon, the version line, "2D/3D Engine map viewer/editor." and
// an OK button (id 1, the default button).
platform::DialogTemplate LoadAboutBoxTemplate();

// The property page: 250 × 62 dialog units captioned "General", holding one static text.
platform::DialogTemplate LoadPropertyPageTemplate();

} // namespace zrk
