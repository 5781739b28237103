// CZRKLogHit: one logged sample of an imported logging file, in full. The hits of an import are
// kept compactly in a CZRKLogHitList; this class is a hit as it is shown to the user.
#pragma once

#include <string>

namespace zrk {

class CZRKLogHit {
public:
    std::u16string file;          // path of the log file, as passed to the import
    std::u16string date;          // "Start Date" of the file
    std::u16string time;          // "Start Time" of the file
    std::u16string auxiliaryText; // "name = value\n" for every other value of the record
    std::u16string recordName;    // the record's section name, typically the sample's time
    float x = 0.0f;               // value of the parameter that feeds the horizontal axis
    float y = 0.0f;               // ... the vertical axis (two-axis maps)
    float value = 0.0f;           // value of the mapped parameter

    // The text of the imported-data view: file, date, time, X, Y and value on their own lines,
    // then the auxiliary text.
    static std::u16string FormatHitText(const CZRKLogHit& hit);

    bool operator==(const CZRKLogHit&) const = default;
};

} // namespace zrk
