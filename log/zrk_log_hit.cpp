#include "log/zrk_log_hit.h"

#include "platform/text_format.h"

namespace zrk {

// "Auxillary" is spelt as the log format spells its header key; the texts are fixed.
std::u16string CZRKLogHit::FormatHitText(const CZRKLogHit& hit) {
    using platform::Format;
    std::u16string text = Format(u"Imported from:\t%s\n", {hit.file});
    text += Format(u"Date:\t\t%s\n", {hit.date});
    text += Format(u"Time Hit:\t\t%s %s\n", {hit.time, hit.recordName});
    text += Format(u"X =\t\t%.3f\n", {hit.x});
    text += Format(u"Y =\t\t%.3f\n", {hit.y});
    text += Format(u"Value =\t\t%.3f\n\n", {hit.value});
    text += Format(u"Auxillary Data:\n\n%s\n", {hit.auxiliaryText});
    return text;
}

} // namespace zrk
