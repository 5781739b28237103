// The values behind the pointers of one parameter slot, held in the widths the control reads,
// and the eighteen IZRKParameterExchange calls that hand them over.
//
// The control keeps every pointer it is given and reads through it at each paint, so a block
// must stay where it is (it cannot be copied or moved) and keep its values for as long as the
// control lives; a value the host changes later (a site value, say) shows at the next paint.
// `datamap` and `shadowmap` point into memory the host owns elsewhere (the image, the flag
// words); the control reads and writes them bytewise, so any byte address will do.
#pragma once

#include "api/zrk_interfaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zrkhost {

// The scale of a parameter, or of one of its axes: what SetScaleInfo_General, _Scaling and
// _Display (or their per-axis counterparts) hand over.
struct ScaleInfo {
    std::u16string units;
    uint16_t precision = 0;
    float scalemin = 0.0f;
    float scalemax = 0.0f;
    float scaleres = 0.0f;
    int32_t scalepoints = 0;
    float displaymin = 0.0f;
    float displaymax = 0.0f;
    float displayres = 0.0f;
    int32_t displaypoints = 0;
};

// One axis of a parameter: entry `anumber` of the control's per-axis arrays.
struct AxisEntry {
    std::u16string pclass;
    std::u16string title;
    std::u16string legend;
    ScaleInfo scale;
};

struct StringListEntry {
    std::u16string text;
    uint64_t mask = 0;
    uint64_t compare = 0;
    uint32_t colour = 0; // 0x00BBGGRR
};

class ParameterBlock {
public:
    ParameterBlock() = default;
    ParameterBlock(const ParameterBlock&) = delete;
    ParameterBlock& operator=(const ParameterBlock&) = delete;

    // --- SetMapPointers
    uint8_t* datamap = nullptr;
    uint8_t* shadowmap = nullptr;
    int32_t lastupdate = 0;
    int32_t lastwrite = 0;
    std::u16string device = u"SIM-ECU";
    // --- SetHeaderInfo
    std::u16string pclass;
    std::u16string title;
    std::u16string legend;
    std::u16string description;
    int32_t altcolour = 0;
    int32_t usealtcolour = 0;
    int32_t dummyvariable = 0;
    // --- SetAddressInfo: where the parameter lives in the controller
    int16_t pagecode = 0;
    int16_t sectorcode = 0;
    int32_t address = 0;
    // --- SetDataInfo
    int32_t ncells = 1;
    uint16_t bytespercell = 1;
    int16_t naddrbytes = 4;
    int32_t psigned = 0;
    int32_t isshadowed = 1;
    uint16_t deformat = 0;
    int16_t depriority = 0;
    uint16_t deprecision = 0;
    int16_t detransfer = 0;
    // --- SetPreScaleInfo
    int32_t prescale = 0;
    uint32_t prescalemin = 0;
    uint32_t prescalemax = 0;
    // --- SetScaleInfo_General, _Scaling, _Display
    ScaleInfo scale;
    // --- SetTrimInfo: the logged channel whose values an import writes into the cells
    float trimmin = 0.0f;
    float trimmax = 0.0f;
    std::u16string trimtitle;
    std::u16string trimlegend;
    std::u16string trimunits;
    std::u16string trimclass;
    // --- SetAxisInfo: 0 a scalar, 2 one axis, 3 two axes (entries 0 rows, 1 columns)
    uint16_t ndimensions = 0;
    std::vector<AxisEntry> axes;

    // The string list (SetStringInfo, SetStringColourInfo); call before DescribeTo.
    void SetStrings(const std::vector<StringListEntry>& entries, bool useColours);

    // Every description call for slot `pnumber`, in the interface's order.
    void DescribeTo(zrk::IZRKParameterExchange& exchange, int16_t pnumber) const;

private:
    std::vector<std::u16string> m_strings;
    std::vector<const char16_t*> m_stringPointers;
    std::vector<uint32_t> m_masks;    // two words an entry, low word first
    std::vector<uint32_t> m_compares; // likewise
    std::vector<uint32_t> m_colours;
    uint16_t m_nstrings = 0;
    int32_t m_usecolours = 0;
};

} // namespace zrkhost
