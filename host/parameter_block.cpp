/*
 * Hands one parameter slot's fields to the control through IZRKParameterExchange, passing pointers
 * into the block so the control reads the block's values as they stand later. SetStrings rebuilds
 * the string list and its parallel arrays. It must run before DescribeTo, because DescribeTo
 * passes pointers into those vectors. DescribeTo makes its calls in a fixed order: map pointers,
 * header, address, data, prescale and scale, the optional string list, trim, then the axis count
 * followed by one header and three scale calls per axis entry.
 */
#include "parameter_block.h"

namespace zrkhost {

void ParameterBlock::SetStrings(const std::vector<StringListEntry>& entries, bool useColours) {
    m_strings.clear();
    m_masks.clear();
    m_compares.clear();
    m_colours.clear();
    for (const StringListEntry& entry : entries) {
        m_strings.push_back(entry.text);
        // Each 64-bit mask and compare is split into two 32-bit words, low word first, so mask
        // 0xFF becomes the words 0xFF and 0.
        m_masks.push_back(uint32_t(entry.mask));
        m_masks.push_back(uint32_t(entry.mask >> 32));
        m_compares.push_back(uint32_t(entry.compare));
        m_compares.push_back(uint32_t(entry.compare >> 32));
        m_colours.push_back(entry.colour);
    }
    // The pointers once the texts are in place: the vector of texts no longer grows.
    m_stringPointers.clear();
    for (const std::u16string& text : m_strings)
        m_stringPointers.push_back(text.c_str());
    // This count is the one SetStringInfo receives; zero makes DescribeTo skip both string calls.
    m_nstrings = uint16_t(m_strings.size());
    m_usecolours = useColours ? 1 : 0;
}

void ParameterBlock::DescribeTo(zrk::IZRKParameterExchange& exchange, int16_t pnumber) const {
    // The interface declares the cells and flag words as 16-bit words; the control addresses
    // them bytewise, most significant byte first.
    exchange.SetMapPointers(pnumber, reinterpret_cast<uint16_t*>(datamap),
                            reinterpret_cast<uint16_t*>(shadowmap), &lastupdate, &lastwrite,
                            device.c_str());
    exchange.SetHeaderInfo(pnumber, pclass.c_str(), title.c_str(), legend.c_str(),
                           description.c_str(), &altcolour, &usealtcolour, &dummyvariable);
    exchange.SetAddressInfo(pnumber, &pagecode, &sectorcode, &address);
    exchange.SetDataInfo(pnumber, &ncells, &bytespercell, &naddrbytes, &psigned, &isshadowed,
                         &deformat, &depriority, &deprecision, &detransfer);
    exchange.SetPreScaleInfo(pnumber, &prescale, &prescalemin, &prescalemax);
    exchange.SetScaleInfo_General(pnumber, scale.units.c_str(), &scale.precision);
    exchange.SetScaleInfo_Scaling(pnumber, &scale.scalemin, &scale.scalemax, &scale.scaleres,
                                  &scale.scalepoints);
    exchange.SetScaleInfo_Display(pnumber, &scale.displaymin, &scale.displaymax, &scale.displayres,
                                  &scale.displaypoints);
    // A slot with no string list makes neither string call, so no empty arrays are handed over.
    if (m_nstrings != 0) {
        exchange.SetStringInfo(pnumber, &m_nstrings, m_stringPointers.data(), m_masks.data(),
                               m_compares.data());
        exchange.SetStringColourInfo(pnumber, &m_usecolours, m_colours.data());
    }
    exchange.SetTrimInfo(pnumber, &trimmin, &trimmax, trimtitle.c_str(), trimlegend.c_str(),
                         trimunits.c_str(), trimclass.c_str());
    // The axis calls take effect only after SetAxisInfo, which makes the per-axis arrays.
    exchange.SetAxisInfo(pnumber, &ndimensions);
    // Entry i of `axes` becomes axis number i; in a two-axis map, entry 0 is the rows' axis and
    // entry 1 the columns'.
    for (size_t i = 0; i < axes.size(); ++i) {
        const AxisEntry& axis = axes[i];
        const auto anumber = int16_t(i);
        exchange.SetAxisHeaderInfo(pnumber, anumber, axis.pclass.c_str(), axis.title.c_str(),
                                   axis.legend.c_str());
        // This local `scale` hides the member of the same name, so the axis calls below pass the
        // axis's scale, not the parameter's.
        const ScaleInfo& scale = axis.scale;
        exchange.SetAxisScaleInfo_General(pnumber, anumber, scale.units.c_str(), &scale.precision);
        exchange.SetAxisScaleInfo_Scaling(pnumber, anumber, &scale.scalemin, &scale.scalemax,
                                          &scale.scaleres, &scale.scalepoints);
        exchange.SetAxisScaleInfo_Display(pnumber, anumber, &scale.displaymin, &scale.displaymax,
                                          &scale.displayres, &scale.displaypoints);
    }
}

} // namespace zrkhost
