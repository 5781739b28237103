// The host interfaces of the map editor control: the public header every host includes.
//
// Each interface derives from IUnknown and declares only pure virtual operations, in slot order,
// so that its function table has the plain COM layout (no virtual destructor). Every operation
// returns an HRESULT. Pointer arguments point into host memory: the control stores them and
// reads (and, for `datamap` and `shadowmap`, writes) the values behind them whenever it needs
// them, so the host keeps them valid for the life of the control. Strings are zero-terminated
// UTF-16 owned by the host.
#pragma once

#include "api/com.h"

#include <cstdint>

namespace zrk {

using platform::BSTR;
using platform::HRESULT;
using platform::IID;
using platform::IUnknown;

// {8D483AC0-18D8-11D3-9CE8-00104BB660C3}
constexpr IID IID_IZRKParameterExchange = {
    0x8D483AC0, 0x18D8, 0x11D3, {0x9C, 0xE8, 0x00, 0x10, 0x4B, 0xB6, 0x60, 0xC3}};
// {C0EB3E21-C4B6-11D2-9CE8-00104BB660C3}
constexpr IID IID_IZRKDisplayIN1 = {
    0xC0EB3E21, 0xC4B6, 0x11D2, {0x9C, 0xE8, 0x00, 0x10, 0x4B, 0xB6, 0x60, 0xC3}};
// {C0EB3E20-C4B6-11D2-9CE8-00104BB660C3}
constexpr IID IID_IZRKDisplayOUT1 = {
    0xC0EB3E20, 0xC4B6, 0x11D2, {0x9C, 0xE8, 0x00, 0x10, 0x4B, 0xB6, 0x60, 0xC3}};

// Describes the map and its companion parameters. `pnumber` names the parameter slot (0 is the
// map); `anumber` names an axis of that parameter. Every operation returns S_OK.
struct IZRKParameterExchange : IUnknown {
    virtual HRESULT SetMapPointers(int16_t pnumber, uint16_t* datamap, uint16_t* shadowmap,
                                   const int32_t* lastupdate, const int32_t* lastwrite,
                                   const char16_t* device) = 0;
    virtual HRESULT SetHeaderInfo(int16_t pnumber, const char16_t* pclass, const char16_t* title,
                                  const char16_t* legend, const char16_t* description,
                                  const int32_t* altcolour, const int32_t* usealtcolour,
                                  const int32_t* dummyvariable) = 0;
    virtual HRESULT SetAddressInfo(int16_t pnumber, const int16_t* pagecode,
                                   const int16_t* sectorcode, const int32_t* address) = 0;
    virtual HRESULT SetDataInfo(int16_t pnumber, const int32_t* ncells,
                                const uint16_t* bytespercell, const int16_t* naddrbytes,
                                const int32_t* psigned, const int32_t* isshadowed,
                                const uint16_t* deformat, const int16_t* depriority,
                                const uint16_t* deprecision, const int16_t* detransfer) = 0;
    // prescalemin and prescalemax are read as unsigned 32-bit raw values.
    virtual HRESULT SetPreScaleInfo(int16_t pnumber, const int32_t* prescale,
                                    const uint32_t* prescalemin, const uint32_t* prescalemax) = 0;
    virtual HRESULT SetScaleInfo_General(int16_t pnumber, const char16_t* units,
                                         const uint16_t* precision) = 0;
    virtual HRESULT SetScaleInfo_Scaling(int16_t pnumber, const float* scalemin,
                                         const float* scalemax, const float* scaleres,
                                         const int32_t* scalepoints) = 0;
    virtual HRESULT SetScaleInfo_Display(int16_t pnumber, const float* displaymin,
                                         const float* displaymax, const float* displayres,
                                         const int32_t* displaypoints) = 0;
    // masklist and comparelist hold two 32-bit words per entry, low word first.
    virtual HRESULT SetStringInfo(int16_t pnumber, const uint16_t* nstrings,
                                  const char16_t* const* stringlist, const uint32_t* masklist,
                                  const uint32_t* comparelist) = 0;
    // colourcodes are 0x00BBGGRR values, one per string.
    virtual HRESULT SetStringColourInfo(int16_t pnumber, const int32_t* usecolours,
                                        const uint32_t* colourcodes) = 0;
    virtual HRESULT SetTrimInfo(int16_t pnumber, const float* trimmin, const float* trimmax,
                                const char16_t* trimtitle, const char16_t* trimlegend,
                                const char16_t* trimunits, const char16_t* trimclass) = 0;
    // ndimensions: 0 scalar, 2 one axis, 3 two axes.
    virtual HRESULT SetAxisInfo(int16_t pnumber, const uint16_t* ndimensions) = 0;
    virtual HRESULT SetAxisHeaderInfo(int16_t pnumber, int16_t anumber, const char16_t* pclass,
                                      const char16_t* title, const char16_t* legend) = 0;
    virtual HRESULT SetAxisScaleInfo_General(int16_t pnumber, int16_t anumber,
                                             const char16_t* units, const uint16_t* precision) = 0;
    virtual HRESULT SetAxisScaleInfo_Scaling(int16_t pnumber, int16_t anumber,
                                             const float* scalemin, const float* scalemax,
                                             const float* scaleres, const int32_t* scalepoints) = 0;
    virtual HRESULT SetAxisScaleInfo_Display(int16_t pnumber, int16_t anumber,
                                             const float* displaymin, const float* displaymax,
                                             const float* displayres,
                                             const int32_t* displaypoints) = 0;
    virtual HRESULT SetAxisStringInfo(int16_t pnumber, int16_t anumber, const uint16_t* nstrings,
                                      const char16_t* const* stringlist, const uint32_t* masklist,
                                      const uint32_t* comparelist) = 0;
    virtual HRESULT SetAxisStringColourInfo(int16_t pnumber, int16_t anumber,
                                            const int32_t* usecolours,
                                            const uint32_t* colourcodes) = 0;
};

struct IZRKDisplayOUT1;

// Drives a display object: events interface, repaint, state string, commands, dimensions.
// Every operation returns S_OK.
struct IZRKDisplayIN1 : IUnknown {
    // Stored as passed: the control takes no reference and never releases it.
    virtual HRESULT SetOutInterface(IZRKDisplayOUT1* out) = 0;
    virtual HRESULT Redisplay(int32_t always) = 0;
    virtual HRESULT GetZRKInterfaceSupportCode(int32_t* code) = 0;
    virtual HRESULT GetDataFormatSupportCode(int32_t* code) = 0;
    // Replaces *description (freed with SysFreeString) with a new BSTR.
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetStateString(BSTR* state) = 0;
    virtual HRESULT SetStateString(const char16_t* state) = 0;
    virtual HRESULT SetFocusState(int32_t focus) = 0;
    virtual HRESULT SetLanguageFolder(const char16_t* folder) = 0;
    virtual HRESULT ExecuteCommand(const char16_t* command, const char16_t* parameters,
                                   int16_t* result) = 0;
    virtual HRESULT GetMinimumDimensions(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) = 0;
    virtual HRESULT GetOptimalDimensions(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2) = 0;
};

// Implemented by the host; the control raises these events on the user-interface thread.
// Modifier arguments are 1 while the key is held, else 0; `value` is a virtual-key code.
struct IZRKDisplayOUT1 : IUnknown {
    virtual HRESULT FireUnusedLeftButtonDown(int32_t a, int32_t b, int32_t c) = 0;
    virtual HRESULT FireUnusedLeftButtonUp(int32_t a, int32_t b, int32_t c) = 0;
    virtual HRESULT FireUnusedRightButtonDown(int32_t a, int32_t b, int32_t c) = 0;
    virtual HRESULT FireUnusedRightButtonUp(int32_t a, int32_t b, int32_t c) = 0;
    virtual HRESULT FireUnusedChar(int32_t shift, int32_t ctrl, int32_t alt, int32_t value) = 0;
    virtual HRESULT FireUnusedKeyDown(int32_t shift, int32_t ctrl, int32_t alt, int32_t value) = 0;
    virtual HRESULT FireUnusedKeyUp(int32_t shift, int32_t ctrl, int32_t alt, int32_t value) = 0;
    virtual HRESULT FireDataChanged(int32_t changed) = 0;
    virtual HRESULT FireCellAltered(int32_t pnumber, int32_t cellhigh, int32_t celllow) = 0;
    virtual HRESULT FireIndexAltered(int32_t pnumber, int32_t cell) = 0;
    virtual HRESULT FireFormatAltered(int16_t type, int32_t insertline, int32_t deleteline,
                                      float scaling) = 0;
};

// {881AA6B4-B72C-4BB1-98A2-C629E6B73C33}
constexpr IID IID_IZRKControlWindow = {
    0x881AA6B4, 0xB72C, 0x4BB1, {0x98, 0xA2, 0xC6, 0x29, 0xE6, 0xB7, 0x3C, 0x33}};

// Embeds the control's window in a host on Linux. Widgets are the host's QWidget pointers,
// passed untyped so that this header needs no Qt. The host must have created its Qt
// application before CreateControlWindow, RenderToImage, AboutBox or ShowProperties
// (otherwise E_UNEXPECTED). Every other answer is S_OK unless stated.
struct IZRKControlWindow : IUnknown {
    // Creates the window as a child of parentWidget (null: a top-level window) at that
    // rectangle and shows it; E_UNEXPECTED while a window exists.
    virtual HRESULT CreateControlWindow(void* parentWidget, int32_t x, int32_t y, int32_t width,
                                        int32_t height) = 0;
    // The window's QWidget*, or null while there is none; E_POINTER for a null `widget`.
    virtual HRESULT GetControlWidget(void** widget) = 0;
    virtual HRESULT SetControlBounds(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    // Runs the window's destroy handling (an open in-place entry is committed), then the window
    // goes; the control lives on.
    virtual HRESULT DestroyControlWindow() = 0;
    // Paints the whole control as its window would into host memory: 0xFFRRGGBB per pixel,
    // rows strideBytes apart. E_POINTER for null pixels; E_INVALIDARG for a size below 1, a
    // stride below width * 4, or pixels or a stride not aligned to whole 32-bit words. Works
    // with or without a window.
    virtual HRESULT RenderToImage(uint32_t* pixels, int32_t width, int32_t height,
                                  int32_t strideBytes) = 0;
    // The modal About box.
    virtual HRESULT AboutBox() = 0;
    // The modal property page.
    virtual HRESULT ShowProperties() = 0;
};

// --- The module: its classes and entry points --------------------------------------------------

using platform::CLSID;

// The type library ZRKAXMAPEDITORLib, version 2.0.
// {DDAA38FD-AB16-42E4-8E0C-4439C410BB58}
constexpr platform::GUID LIBID_ZRKAXMAPEDITORLib = {
    0xDDAA38FD, 0xAB16, 0x42E4, {0x8E, 0x0C, 0x44, 0x39, 0xC4, 0x10, 0xBB, 0x58}};
constexpr uint16_t kTypeLibMajorVersion = 2;
constexpr uint16_t kTypeLibMinorVersion = 0;

// The control, coclass ZRKAXMapEditor ("ZRKAXMapEditor Control"). Its objects answer
// IZRKParameterExchange (also for IUnknown), IZRKDisplayIN1 and IZRKControlWindow.
// {8C1EDCB9-B698-405E-AD4C-FC9A84BFEF04}
constexpr CLSID CLSID_ZRKAXMapEditor = {
    0x8C1EDCB9, 0xB698, 0x405E, {0xAD, 0x4C, 0xFC, 0x9A, 0x84, 0xBF, 0xEF, 0x04}};
constexpr const char* kControlProgId = "ZRKAXMAPEDITOR.ZRKAXMapEditorCtrl.2";

// The control's property page, CZRKAXMapEditorPropPage ("ZRKAXMapEditor Property Page"). Its
// objects answer IUnknown only; IZRKControlWindow::ShowProperties shows the page.
// {C790A586-2BEF-11D3-A61C-DC4E4C101342}
constexpr CLSID CLSID_ZRKAXMapEditorPropPage = {
    0xC790A586, 0x2BEF, 0x11D3, {0xA6, 0x1C, 0xDC, 0x4E, 0x4C, 0x10, 0x13, 0x42}};
constexpr const char* kPropertyPageProgId = "ZRKAXMAPEDITOR.ZRKAXMapEditorPropPage.1";

// The dispatch interface _DZRKAXMapEditor, whose one method is AboutBox (dispatch id -552),
// and the empty event interface _DZRKAXMapEditorEvents. There is no IDispatch on Linux: the
// control answers E_NOINTERFACE for both, and IZRKControlWindow::AboutBox stands in.
// {2FC31239-029F-46C4-8F10-62CB1FE7381E}
constexpr IID DIID__DZRKAXMapEditor = {
    0x2FC31239, 0x029F, 0x46C4, {0x8F, 0x10, 0x62, 0xCB, 0x1F, 0xE7, 0x38, 0x1E}};
// {4C93A2BD-97DA-464B-BDF1-33786155A9DF}
constexpr IID DIID__DZRKAXMapEditorEvents = {
    0x4C93A2BD, 0x97DA, 0x464B, {0xBD, 0xF1, 0x33, 0x78, 0x61, 0x55, 0xA9, 0xDF}};
constexpr int32_t DISPID_ABOUTBOX = -552;

// The module's four exports (C linkage), as a host finds them with dlsym:
//   DllGetClassObject: the class factory (IClassFactory) of CLSID_ZRKAXMapEditor or
//     CLSID_ZRKAXMapEditorPropPage; CLASS_E_CLASSNOTAVAILABLE for any other class.
//   DllCanUnloadNow: S_OK when no object, class factory reference or server lock lives.
//   DllRegisterServer, DllUnregisterServer: the file registry entries of the module, in
//     $ZRK_REGISTRY_DIR, else ${XDG_DATA_HOME:-$HOME/.local/share}/zrk-com; S_OK,
//     SELFREG_E_TYPELIB or SELFREG_E_CLASS.
using DllGetClassObjectFunction = HRESULT (*)(const CLSID& clsid, const IID& iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

} // namespace zrk
