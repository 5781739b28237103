// ParameterTable: the control's 256 parameter slots, indexed by pnumber, and the eighteen host
// description operations that fill them. Each operation stores the host's pointers as passed;
// nothing is copied or checked. Slot 0 is the map.
#pragma once

#include "model/zrk_data_parameter.h"

#include <array>
#include <cstdint>
#include <memory>

namespace zrk {

class ParameterTable {
public:
    static constexpr int32_t kSlotCount = 256;

    // The record in slot `pnumber`, or null for an empty slot or a pnumber outside 0..255.
    CZRKData_Parameter* slot(int32_t pnumber);
    const CZRKData_Parameter* slot(int32_t pnumber) const;
    // The highest pnumber ever named plus one; 0 while the table is empty.
    int32_t Count() const { return m_count; }

    // A pnumber outside 0..255 is ignored. Any other creates the slot's record if needed and
    // raises the count. The axis operations store into entry anumber of the per-axis arrays
    // and store nothing before SetAxisInfo has made them or for anumber outside 0..axes-1.
    void SetMapPointers(int16_t pnumber, uint16_t* datamap, uint16_t* shadowmap,
                        const int32_t* lastupdate, const int32_t* lastwrite,
                        const char16_t* device);
    void SetHeaderInfo(int16_t pnumber, const char16_t* pclass, const char16_t* title,
                       const char16_t* legend, const char16_t* description,
                       const int32_t* altcolour, const int32_t* usealtcolour,
                       const int32_t* dummyvariable);
    void SetAddressInfo(int16_t pnumber, const int16_t* pagecode, const int16_t* sectorcode,
                        const int32_t* address);
    void SetDataInfo(int16_t pnumber, const int32_t* ncells, const uint16_t* bytespercell,
                     const int16_t* naddrbytes, const int32_t* psigned, const int32_t* isshadowed,
                     const uint16_t* deformat, const int16_t* depriority,
                     const uint16_t* deprecision, const int16_t* detransfer);
    void SetPreScaleInfo(int16_t pnumber, const int32_t* prescale, const uint32_t* prescalemin,
                         const uint32_t* prescalemax);
    void SetScaleInfo_General(int16_t pnumber, const char16_t* units, const uint16_t* precision);
    void SetScaleInfo_Scaling(int16_t pnumber, const float* scalemin, const float* scalemax,
                              const float* scaleres, const int32_t* scalepoints);
    void SetScaleInfo_Display(int16_t pnumber, const float* displaymin, const float* displaymax,
                              const float* displayres, const int32_t* displaypoints);
    void SetStringInfo(int16_t pnumber, const uint16_t* nstrings, const char16_t* const* stringlist,
                       const uint32_t* masklist, const uint32_t* comparelist);
    void SetStringColourInfo(int16_t pnumber, const int32_t* usecolours,
                             const uint32_t* colourcodes);
    void SetTrimInfo(int16_t pnumber, const float* trimmin, const float* trimmax,
                     const char16_t* trimtitle, const char16_t* trimlegend,
                     const char16_t* trimunits, const char16_t* trimclass);
    // Makes new, empty per-axis arrays when the value behind ndimensions is 2 or more.
    void SetAxisInfo(int16_t pnumber, const uint16_t* ndimensions);
    void SetAxisHeaderInfo(int16_t pnumber, int16_t anumber, const char16_t* pclass,
                           const char16_t* title, const char16_t* legend);
    void SetAxisScaleInfo_General(int16_t pnumber, int16_t anumber, const char16_t* units,
                                  const uint16_t* precision);
    void SetAxisScaleInfo_Scaling(int16_t pnumber, int16_t anumber, const float* scalemin,
                                  const float* scalemax, const float* scaleres,
                                  const int32_t* scalepoints);
    void SetAxisScaleInfo_Display(int16_t pnumber, int16_t anumber, const float* displaymin,
                                  const float* displaymax, const float* displayres,
                                  const int32_t* displaypoints);
    void SetAxisStringInfo(int16_t pnumber, int16_t anumber, const uint16_t* nstrings,
                           const char16_t* const* stringlist, const uint32_t* masklist,
                           const uint32_t* comparelist);
    void SetAxisStringColourInfo(int16_t pnumber, int16_t anumber, const int32_t* usecolours,
                                 const uint32_t* colourcodes);

private:
    // The record of a valid pnumber, created on first use; null for one outside 0..255.
    CZRKData_Parameter* Touch(int16_t pnumber);
    // Touch, then null unless the record's per-axis arrays hold entry anumber.
    CZRKData_Parameter* TouchAxis(int16_t pnumber, int16_t anumber);

    std::array<std::unique_ptr<CZRKData_Parameter>, kSlotCount> m_slots;
    int32_t m_count = 0;
};

} // namespace zrk
