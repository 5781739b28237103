// XParameterInHandler: IZRKParameterExchange on the control. Each operation stores the host's
// pointers into the slot's record of the parameter table (a pnumber outside 0..255 is ignored)
// and answers S_OK; nothing is checked or copied here, the binding reads the records at every
// layout.
#include "zrk_axmapeditor_ctrl.h"

namespace zrk {

using platform::HRESULT;

// Forwards pnumber and the five pointers unchanged and in the same order. datamap and shadowmap
// are the only non-const pointers any of these operations passes on. The answer is S_OK whatever
// the table does with them, so the host gets no sign that a pnumber was ignored.
HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetMapPointers(int16_t pnumber, uint16_t* datamap,
                                                                 uint16_t* shadowmap,
                                                                 const int32_t* lastupdate,
                                                                 const int32_t* lastwrite,
                                                                 const char16_t* device) {
    Table().SetMapPointers(pnumber, datamap, shadowmap, lastupdate, lastwrite, device);
    return platform::S_OK;
}

// These are the host's own pointers, not copies, and the binding reads them again at each layout.
// So the strings and the three flags must stay valid for as long as the control may paint.
HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetHeaderInfo(
    int16_t pnumber, const char16_t* pclass, const char16_t* title, const char16_t* legend,
    const char16_t* description, const int32_t* altcolour, const int32_t* usealtcolour,
    const int32_t* dummyvariable) {
    Table().SetHeaderInfo(pnumber, pclass, title, legend, description, altcolour, usealtcolour,
                          dummyvariable);
    return platform::S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetAddressInfo(int16_t pnumber,
                                                                 const int16_t* pagecode,
                                                                 const int16_t* sectorcode,
                                                                 const int32_t* address) {
    Table().SetAddressInfo(pnumber, pagecode, sectorcode, address);
    return platform::S_OK;
}

// Several arguments share a type: psigned and isshadowed are both int32_t*, and naddrbytes,
// depriority and detransfer are all int16_t*. The compiler would not notice two of them swapped,
// so only the order of this forwarding call keeps each one in its own field.
HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetDataInfo(
    int16_t pnumber, const int32_t* ncells, const uint16_t* bytespercell, const int16_t* naddrbytes,
    const int32_t* psigned, const int32_t* isshadowed, const uint16_t* deformat,
    const int16_t* depriority, const uint16_t* deprecision, const int16_t* detransfer) {
    Table().SetDataInfo(pnumber, ncells, bytespercell, naddrbytes, psigned, isshadowed, deformat,
                        depriority, deprecision, detransfer);
    return platform::S_OK;
}

// The prescale limits are uint32_t pointers, not the float limits the scaling and display calls
// take.
HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetPreScaleInfo(int16_t pnumber,
                                                                  const int32_t* prescale,
                                                                  const uint32_t* prescalemin,
                                                                  const uint32_t* prescalemax) {
    Table().SetPreScaleInfo(pnumber, prescale, prescalemin, prescalemax);
    return platform::S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetScaleInfo_General(int16_t pnumber,
                                                                       const char16_t* units,
                                                                       const uint16_t* precision) {
    Table().SetScaleInfo_General(pnumber, units, precision);
    return platform::S_OK;
}

// scalemin, scalemax and scaleres are all const float*, so only their order in this call keeps
// them in their own fields.
HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetScaleInfo_Scaling(int16_t pnumber,
                                                                       const float* scalemin,
                                                                       const float* scalemax,
                                                                       const float* scaleres,
                                                                       const int32_t* scalepoints) {
    Table().SetScaleInfo_Scaling(pnumber, scalemin, scalemax, scaleres, scalepoints);
    return platform::S_OK;
}

// Same shape as the scaling call above. Keep the two apart when editing, because an argument list
// copied into the wrong one still compiles.
HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetScaleInfo_Display(
    int16_t pnumber, const float* displaymin, const float* displaymax, const float* displayres,
    const int32_t* displaypoints) {
    Table().SetScaleInfo_Display(pnumber, displaymin, displaymax, displayres, displaypoints);
    return platform::S_OK;
}

// The count, the string list and the mask and compare lists all pass through as pointers. Nothing
// here checks that the lists have as many entries as the count says.
HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetStringInfo(int16_t pnumber,
                                                                const uint16_t* nstrings,
                                                                const char16_t* const* stringlist,
                                                                const uint32_t* masklist,
                                                                const uint32_t* comparelist) {
    Table().SetStringInfo(pnumber, nstrings, stringlist, masklist, comparelist);
    return platform::S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetStringColourInfo(int16_t pnumber,
                                                                      const int32_t* usecolours,
                                                                      const uint32_t* colourcodes) {
    Table().SetStringColourInfo(pnumber, usecolours, colourcodes);
    return platform::S_OK;
}

// trimtitle, trimlegend, trimunits and trimclass are all const char16_t*, so a swap among them
// would still compile.
HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetTrimInfo(
    int16_t pnumber, const float* trimmin, const float* trimmax, const char16_t* trimtitle,
    const char16_t* trimlegend, const char16_t* trimunits, const char16_t* trimclass) {
    Table().SetTrimInfo(pnumber, trimmin, trimmax, trimtitle, trimlegend, trimunits, trimclass);
    return platform::S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetAxisInfo(int16_t pnumber,
                                                              const uint16_t* ndimensions) {
    Table().SetAxisInfo(pnumber, ndimensions);
    return platform::S_OK;
}

// The axis operations add anumber, passed by value next to pnumber. Whatever range the table
// applies to it, the host still gets S_OK.
HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetAxisHeaderInfo(int16_t pnumber,
                                                                    int16_t anumber,
                                                                    const char16_t* pclass,
                                                                    const char16_t* title,
                                                                    const char16_t* legend) {
    Table().SetAxisHeaderInfo(pnumber, anumber, pclass, title, legend);
    return platform::S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetAxisScaleInfo_General(
    int16_t pnumber, int16_t anumber, const char16_t* units, const uint16_t* precision) {
    Table().SetAxisScaleInfo_General(pnumber, anumber, units, precision);
    return platform::S_OK;
}

// Per-axis twin of the parameter's own scaling call, with anumber inserted second and the other
// arguments in the same order.
HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetAxisScaleInfo_Scaling(
    int16_t pnumber, int16_t anumber, const float* scalemin, const float* scalemax,
    const float* scaleres, const int32_t* scalepoints) {
    Table().SetAxisScaleInfo_Scaling(pnumber, anumber, scalemin, scalemax, scaleres, scalepoints);
    return platform::S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetAxisScaleInfo_Display(
    int16_t pnumber, int16_t anumber, const float* displaymin, const float* displaymax,
    const float* displayres, const int32_t* displaypoints) {
    Table().SetAxisScaleInfo_Display(pnumber, anumber, displaymin, displaymax, displayres,
                                     displaypoints);
    return platform::S_OK;
}

// As with the parameter's string lists, no length check is made here against nstrings.
HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetAxisStringInfo(
    int16_t pnumber, int16_t anumber, const uint16_t* nstrings, const char16_t* const* stringlist,
    const uint32_t* masklist, const uint32_t* comparelist) {
    Table().SetAxisStringInfo(pnumber, anumber, nstrings, stringlist, masklist, comparelist);
    return platform::S_OK;
}

HRESULT CZRKAXMapEditorCtrl::XParameterInHandler::SetAxisStringColourInfo(
    int16_t pnumber, int16_t anumber, const int32_t* usecolours, const uint32_t* colourcodes) {
    Table().SetAxisStringColourInfo(pnumber, anumber, usecolours, colourcodes);
    return platform::S_OK;
}

} // namespace zrk
