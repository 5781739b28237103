/*
 * Keeps up to 256 parameter records, one per pnumber slot, created the first time any description
 * operation names that slot. Every setter goes through Touch, which rejects pnumbers outside
 * 0..255, raises the count and creates the record. The axis setters go through TouchAxis, which
 * also needs per-axis arrays that only SetAxisInfo makes, so a parameter's axis descriptions must
 * follow its SetAxisInfo call. Records only borrow the host's pointers, and each setter overwrites
 * its whole group: a repeated call replaces what an earlier one stored, and a null argument clears
 * it.
 */
#include "model/parameter_table.h"

namespace zrk {

namespace {

// Takes int32_t so the int16_t pnumbers of the setters and the int32_t of slot() are checked the
// same way; negatives fail the first test.
bool IsSlotNumber(int32_t pnumber) {
    return pnumber >= 0 && pnumber < ParameterTable::kSlotCount;
}

} // namespace

CZRKData_Parameter* ParameterTable::slot(int32_t pnumber) {
    // An empty unique_ptr yields null, so an unused slot in range also returns null.
    return IsSlotNumber(pnumber) ? m_slots[size_t(pnumber)].get() : nullptr;
}

// Same lookup as the overload above, for callers holding a const table.
const CZRKData_Parameter* ParameterTable::slot(int32_t pnumber) const {
    return IsSlotNumber(pnumber) ? m_slots[size_t(pnumber)].get() : nullptr;
}

// Takes int16_t like the host operations; IsSlotNumber widens it, so -1 and 300 both return null
// without touching the count.
CZRKData_Parameter* ParameterTable::Touch(int16_t pnumber) {
    if (!IsSlotNumber(pnumber))
        return nullptr;
    // Count tracks the highest slot named, not how many exist: Touch(5) on an empty table makes
    // the count 6 with slots 0..4 still empty, and a later Touch(3) leaves it at 6.
    if (pnumber >= m_count)
        m_count = pnumber + 1;
    auto& record = m_slots[size_t(pnumber)];
    // Created only once; later calls reuse the record, so groups stored by earlier setters
    // survive.
    if (!record)
        record = std::make_unique<CZRKData_Parameter>();
    return record.get();
}

CZRKData_Parameter* ParameterTable::TouchAxis(int16_t pnumber, int16_t anumber) {
    // Touch runs before the axis check, so a rejected anumber still creates the record and raises
    // the count.
    CZRKData_Parameter* record = Touch(pnumber);
    // AxisCount bounds anumber; before SetAxisInfo has made the arrays, every axis call is
    // rejected this way.
    if (!record || anumber < 0 || anumber >= record->AxisCount())
        return nullptr;
    return record;
}

void ParameterTable::SetMapPointers(int16_t pnumber, uint16_t* datamap, uint16_t* shadowmap,
                                    const int32_t* lastupdate, const int32_t* lastwrite,
                                    const char16_t* device) {
    CZRKData_Parameter* record = Touch(pnumber);
    // Every setter returns silently for a pnumber outside 0..255; the host is told nothing.
    if (!record)
        return;
    // Only datamap and shadowmap arrive non-const; all pointers are borrowed and must stay valid
    // for as long as the record uses them.
    record->datamap = datamap;
    record->shadowmap = shadowmap;
    record->lastupdate = lastupdate;
    record->lastwrite = lastwrite;
    record->device = device;
}

void ParameterTable::SetHeaderInfo(int16_t pnumber, const char16_t* pclass, const char16_t* title,
                                   const char16_t* legend, const char16_t* description,
                                   const int32_t* altcolour, const int32_t* usealtcolour,
                                   const int32_t* dummyvariable) {
    CZRKData_Parameter* record = Touch(pnumber);
    if (!record)
        return;
    record->pclass = pclass;
    record->title = title;
    record->legend = legend;
    record->description = description;
    record->altcolour = altcolour;
    record->usealtcolour = usealtcolour;
    record->dummyvariable = dummyvariable;
}

void ParameterTable::SetAddressInfo(int16_t pnumber, const int16_t* pagecode,
                                    const int16_t* sectorcode, const int32_t* address) {
    CZRKData_Parameter* record = Touch(pnumber);
    if (!record)
        return;
    record->pagecode = pagecode;
    record->sectorcode = sectorcode;
    record->address = address;
}

void ParameterTable::SetDataInfo(int16_t pnumber, const int32_t* ncells,
                                 const uint16_t* bytespercell, const int16_t* naddrbytes,
                                 const int32_t* psigned, const int32_t* isshadowed,
                                 const uint16_t* deformat, const int16_t* depriority,
                                 const uint16_t* deprecision, const int16_t* detransfer) {
    CZRKData_Parameter* record = Touch(pnumber);
    if (!record)
        return;
    record->ncells = ncells;
    record->bytespercell = bytespercell;
    record->naddrbytes = naddrbytes;
    record->psigned = psigned;
    record->isshadowed = isshadowed;
    record->deformat = deformat;
    record->depriority = depriority;
    record->deprecision = deprecision;
    record->detransfer = detransfer;
}

void ParameterTable::SetPreScaleInfo(int16_t pnumber, const int32_t* prescale,
                                     const uint32_t* prescalemin, const uint32_t* prescalemax) {
    CZRKData_Parameter* record = Touch(pnumber);
    if (!record)
        return;
    record->prescale = prescale;
    record->prescalemin = prescalemin;
    record->prescalemax = prescalemax;
}

void ParameterTable::SetScaleInfo_General(int16_t pnumber, const char16_t* units,
                                          const uint16_t* precision) {
    CZRKData_Parameter* record = Touch(pnumber);
    if (!record)
        return;
    record->units = units;
    record->precision = precision;
}

void ParameterTable::SetScaleInfo_Scaling(int16_t pnumber, const float* scalemin,
                                          const float* scalemax, const float* scaleres,
                                          const int32_t* scalepoints) {
    CZRKData_Parameter* record = Touch(pnumber);
    if (!record)
        return;
    record->scalemin = scalemin;
    record->scalemax = scalemax;
    record->scaleres = scaleres;
    record->scalepoints = scalepoints;
}

void ParameterTable::SetScaleInfo_Display(int16_t pnumber, const float* displaymin,
                                          const float* displaymax, const float* displayres,
                                          const int32_t* displaypoints) {
    CZRKData_Parameter* record = Touch(pnumber);
    if (!record)
        return;
    record->displaymin = displaymin;
    record->displaymax = displaymax;
    record->displayres = displayres;
    record->displaypoints = displaypoints;
}

void ParameterTable::SetStringInfo(int16_t pnumber, const uint16_t* nstrings,
                                   const char16_t* const* stringlist, const uint32_t* masklist,
                                   const uint32_t* comparelist) {
    CZRKData_Parameter* record = Touch(pnumber);
    if (!record)
        return;
    record->nstrings = nstrings;
    record->stringlist = stringlist;
    record->masklist = masklist;
    record->comparelist = comparelist;
}

void ParameterTable::SetStringColourInfo(int16_t pnumber, const int32_t* usecolours,
                                         const uint32_t* colourcodes) {
    CZRKData_Parameter* record = Touch(pnumber);
    if (!record)
        return;
    record->usecolours = usecolours;
    record->colourcodes = colourcodes;
}

void ParameterTable::SetTrimInfo(int16_t pnumber, const float* trimmin, const float* trimmax,
                                 const char16_t* trimtitle, const char16_t* trimlegend,
                                 const char16_t* trimunits, const char16_t* trimclass) {
    // The trim group keeps its own title, legend, units and class, stored apart from those of
    // SetHeaderInfo.
    CZRKData_Parameter* record = Touch(pnumber);
    if (!record)
        return;
    record->trimmin = trimmin;
    record->trimmax = trimmax;
    record->trimtitle = trimtitle;
    record->trimlegend = trimlegend;
    record->trimunits = trimunits;
    record->trimclass = trimclass;
}

void ParameterTable::SetAxisInfo(int16_t pnumber, const uint16_t* ndimensions) {
    CZRKData_Parameter* record = Touch(pnumber);
    if (!record)
        return;
    // The pointer is stored even when null or below 2, but then no arrays are made; for example 3
    // (two axes) gives 2 entries per array and 2 gives 1. The value is read once here, so changing
    // *ndimensions later does not resize the arrays.
    record->ndimensions = ndimensions;
    // The number of axes is the dimension count less one (the value dimension).
    if (ndimensions && *ndimensions >= 2)
        record->AllocateAxisArrays(int32_t(*ndimensions) - 1);
}

void ParameterTable::SetAxisHeaderInfo(int16_t pnumber, int16_t anumber, const char16_t* pclass,
                                       const char16_t* title, const char16_t* legend) {
    CZRKData_Parameter* record = TouchAxis(pnumber, anumber);
    if (!record)
        return;
    // The cast comes only after TouchAxis has ruled out negatives, so it cannot wrap.
    const auto axis = size_t(anumber);
    // Each axis setter fills entry anumber of its arrays and leaves the other axes untouched.
    record->axispclass[axis] = pclass;
    record->axistitle[axis] = title;
    record->axislegend[axis] = legend;
}

void ParameterTable::SetAxisScaleInfo_General(int16_t pnumber, int16_t anumber,
                                              const char16_t* units, const uint16_t* precision) {
    CZRKData_Parameter* record = TouchAxis(pnumber, anumber);
    if (!record)
        return;
    // Units and precision per axis; the record's own pair from SetScaleInfo_General is left alone.
    const auto axis = size_t(anumber);
    record->axisunits[axis] = units;
    record->axisprecision[axis] = precision;
}

void ParameterTable::SetAxisScaleInfo_Scaling(int16_t pnumber, int16_t anumber,
                                              const float* scalemin, const float* scalemax,
                                              const float* scaleres, const int32_t* scalepoints) {
    CZRKData_Parameter* record = TouchAxis(pnumber, anumber);
    if (!record)
        return;
    const auto axis = size_t(anumber);
    record->axisscalemin[axis] = scalemin;
    record->axisscalemax[axis] = scalemax;
    record->axisscaleres[axis] = scaleres;
    record->axisscalepoints[axis] = scalepoints;
}

void ParameterTable::SetAxisScaleInfo_Display(int16_t pnumber, int16_t anumber,
                                              const float* displaymin, const float* displaymax,
                                              const float* displayres,
                                              const int32_t* displaypoints) {
    // Display limits are kept apart from the scaling ones that SetAxisScaleInfo_Scaling stores for
    // the same axis.
    CZRKData_Parameter* record = TouchAxis(pnumber, anumber);
    if (!record)
        return;
    const auto axis = size_t(anumber);
    record->axisdisplaymin[axis] = displaymin;
    record->axisdisplaymax[axis] = displaymax;
    record->axisdisplayres[axis] = displayres;
    record->axisdisplaypoints[axis] = displaypoints;
}

void ParameterTable::SetAxisStringInfo(int16_t pnumber, int16_t anumber, const uint16_t* nstrings,
                                       const char16_t* const* stringlist, const uint32_t* masklist,
                                       const uint32_t* comparelist) {
    // Per-axis string lists sit in the axis arrays, independent of the record's own SetStringInfo
    // group.
    CZRKData_Parameter* record = TouchAxis(pnumber, anumber);
    if (!record)
        return;
    const auto axis = size_t(anumber);
    record->axisnstrings[axis] = nstrings;
    record->axisstringlist[axis] = stringlist;
    record->axismasklist[axis] = masklist;
    record->axiscomparelist[axis] = comparelist;
}

void ParameterTable::SetAxisStringColourInfo(int16_t pnumber, int16_t anumber,
                                             const int32_t* usecolours,
                                             const uint32_t* colourcodes) {
    CZRKData_Parameter* record = TouchAxis(pnumber, anumber);
    if (!record)
        return;
    const auto axis = size_t(anumber);
    record->axisusecolours[axis] = usecolours;
    record->axiscolourcodes[axis] = colourcodes;
}

} // namespace zrk
