// The smallest complete host of the map editor control: a window, one two-axis map in host
// memory, the control embedded in the window, and the control's events printed.
//
// Build it against the installed package (see CMakeLists.txt), register the module once with
// `zrk-regsvr <prefix>/lib/libzrkaxmapeditor.so`, then run `minimal_host [--quit-after MS]`.
#include "api/zrk_interfaces.h"
#include "api/zrk_sdk.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using platform::ComPtr;
using platform::HRESULT;

// The control's events, printed. The host owns this object; the control holds no reference.
struct PrintedEvents final : zrk::IZRKDisplayOUT1 {
    // Only the event interface and IUnknown are answered, both with this object itself; any other
    // IID sets *object to null and returns E_NOINTERFACE.
    HRESULT QueryInterface(const platform::IID& iid, void** object) override {
        *object = iid == zrk::IID_IZRKDisplayOUT1 || iid == platform::IID_IUnknown ? this : nullptr;
        return *object ? platform::S_OK : platform::E_NOINTERFACE;
    }
    // The counts are constant and nothing is ever deleted, because the object lives on main's
    // stack. Its lifetime is set by main's scope, not by references, so it must be declared before
    // the control is created.
    platform::ULONG AddRef() override { return 1; }
    platform::ULONG Release() override { return 1; }
    // The control never raises these five.
    HRESULT FireUnusedLeftButtonDown(int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireUnusedLeftButtonUp(int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireUnusedRightButtonDown(int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireUnusedRightButtonUp(int32_t, int32_t, int32_t) override { return 0; }
    HRESULT FireUnusedChar(int32_t, int32_t, int32_t, int32_t) override { return 0; }

    // Every event prints the same four-integer line, and unused trailing values stay 0, so
    // FireDataChanged(3) prints "FireDataChanged(3, 0, 0, 0)". The flush makes each line appear at
    // once even when stdout is a pipe.
    HRESULT Print(const char* event, int a, int b = 0, int c = 0, int d = 0) {
        std::printf("%s(%d, %d, %d, %d)\n", event, a, b, c, d);
        std::fflush(stdout);
        return platform::S_OK;
    }
    HRESULT FireUnusedKeyDown(int32_t s, int32_t c, int32_t a, int32_t key) override {
        return Print("FireUnusedKeyDown", s, c, a, key);
    }
    HRESULT FireUnusedKeyUp(int32_t s, int32_t c, int32_t a, int32_t key) override {
        return Print("FireUnusedKeyUp", s, c, a, key);
    }
    HRESULT FireDataChanged(int32_t changed) override { return Print("FireDataChanged", changed); }
    HRESULT FireCellAltered(int32_t p, int32_t high, int32_t low) override {
        return Print("FireCellAltered", p, high, low);
    }
    HRESULT FireIndexAltered(int32_t p, int32_t cell) override {
        return Print("FireIndexAltered", p, cell);
    }
    // The float argument is unnamed and never printed; only the type and the two counts appear.
    HRESULT FireFormatAltered(int16_t type, int32_t insert, int32_t remove, float) override {
        return Print("FireFormatAltered", type, insert, remove);
    }
};

// A 16 × 12 torque map (16-bit cells in tenths of Nm, most significant byte first) over speed
// (columns) and load (rows). The control reads and writes this memory in place.
struct TorqueMap {
    // 16 × 12 = 192 cells; ncells and both vectors are sized from this product.
    static constexpr int32_t kColumns = 16, kRows = 12;
    // The control is handed cells.data() and flags.data() in Describe, so neither vector may be
    // resized or reallocated after that.
    std::vector<uint16_t> cells = std::vector<uint16_t>(kColumns * kRows);
    std::vector<uint16_t> flags = std::vector<uint16_t>(kColumns * kRows);
    // These are members rather than locals because Describe passes their addresses, which must
    // stay valid as long as the control may read them.
    int32_t zero = 0, one = 1, ncells = kColumns * kRows, scalePoints = 65536;
    uint32_t zeroRaw = 0;
    int16_t zero16 = 0, addressBytes = 4;
    uint16_t bytesPerCell = 2, format = 0, precision = 1, dimensions = 3, axisPrecision = 0;
    // scaleMax is 65535 × 0.1, the largest 16-bit raw value at a resolution of 0.1, and
    // scalePoints is the 65536 raw values a 16-bit cell can hold.
    float scaleMin = 0, scaleMax = 6553.5f, scaleRes = 0.1f, displayMax = 400, displayRes = 50;
    // Index 0 is the rows (load) and index 1 the columns (speed), matching titles[0] = "Load" in
    // Describe.
    int32_t axisPoints[2] = {kRows, kColumns};
    // Load runs 10..65 in steps of 5, giving (65 − 10) / 5 + 1 = 12 points = kRows. Speed runs
    // 800..6800 in steps of 400, giving 6000 / 400 + 1 = 16 points = kColumns.
    float axisMin[2] = {10, 800}, axisMax[2] = {65, 6800}, axisRes[2] = {5, 400};

    TorqueMap() {
        for (int32_t x = 0; x < kColumns; ++x)
            for (int32_t y = 0; y < kRows; ++y) {
                // Values run from 200 (20.0 Nm at x = 0, y = 0) up to 200 + 900 + 1650 = 2750
                // (275.0 Nm at x = 15, y = 11), all below the display maximum of 400 Nm.
                const uint16_t tenths = uint16_t(200 + 60 * x + 150 * y);
                // Cells are column by column: index x * 12 + y, so column 1 starts at cell 12.
                // Writing through the byte pointer stores the high byte first whatever the host's
                // byte order.
                auto* bytes = reinterpret_cast<uint8_t*>(&cells[size_t(x * kRows + y)]);
                bytes[0] = uint8_t(tenths >> 8), bytes[1] = uint8_t(tenths);
            }
    }
    void Describe(zrk::IZRKParameterExchange& px) {
        // Every call in Describe addresses slot 0 and passes member addresses, never temporaries.
        px.SetMapPointers(0, cells.data(), flags.data(), &zero, &zero, u"ECU");
        px.SetHeaderInfo(0, u"MAP", u"Torque demand", u"Torque", u"", &zero, &zero, &zero);
        // ncells 192 × bytesPerCell 2 = 384 bytes, exactly the size of the cells vector.
        px.SetDataInfo(0, &ncells, &bytesPerCell, &addressBytes, &zero, &one, &format, &zero16,
                       &precision, &zero16);
        px.SetPreScaleInfo(0, &zero, &zeroRaw, &zeroRaw);
        px.SetScaleInfo_General(0, u"Nm", &precision);
        px.SetScaleInfo_Scaling(0, &scaleMin, &scaleMax, &scaleRes, &scalePoints);
        px.SetScaleInfo_Display(0, &scaleMin, &displayMax, &displayRes, &scalePoints);
        px.SetAxisInfo(0, &dimensions);
        const char16_t* titles[2] = {u"Load", u"Speed"};
        const char16_t* units[2] = {u"%", u"rpm"};
        for (int16_t axis = 0; axis < 2; ++axis) {
            // The same title serves as both names of each axis.
            px.SetAxisHeaderInfo(0, axis, u"AXIS", titles[axis], titles[axis]);
            px.SetAxisScaleInfo_General(0, axis, units[axis], &axisPrecision);
            px.SetAxisScaleInfo_Scaling(0, axis, &axisMin[axis], &axisMax[axis], &axisRes[axis],
                                        &axisPoints[axis]);
            px.SetAxisScaleInfo_Display(0, axis, &axisMin[axis], &axisMax[axis], &axisRes[axis],
                                        &axisPoints[axis]);
        }
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Locals are destroyed in reverse order, so exchange and the other interface pointers are
    // released before events and map go.
    TorqueMap map; // host memory and the event sink outlive the control
    PrintedEvents events;
    ComPtr<zrk::IZRKParameterExchange> exchange;
    const HRESULT hr = zrk::CreateInstance(zrk::kControlProgId, zrk::IID_IZRKParameterExchange,
                                           exchange.PutVoid());
    // On failure the code, its name and the library's detail go to stderr, and the host exits with
    // status 1.
    if (platform::Failed(hr)) {
        std::fprintf(stderr, "no control: 0x%08X %s: %s\n(register the module with zrk-regsvr)\n",
                     unsigned(hr), zrk::ResultName(hr), zrk::LastErrorDetail().c_str());
        return 1;
    }
    ComPtr<zrk::IZRKDisplayIN1> display;
    ComPtr<zrk::IZRKControlWindow> embedding;
    exchange->QueryInterface(zrk::IID_IZRKDisplayIN1, display.PutVoid());
    exchange->QueryInterface(zrk::IID_IZRKControlWindow, embedding.PutVoid());
    map.Describe(*exchange.Get());
    // Only a raw pointer is passed; since AddRef does nothing, the declaration order above keeps
    // the sink alive for the control's whole life.
    display->SetOutInterface(&events);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal host"));
    // The layout is parented to window, which owns it and the widget added below.
    auto* layout = new QVBoxLayout(&window);
    embedding->CreateControlWindow(&window, 0, 0, 900, 600);
    void* widget = nullptr;
    // The control's widget comes back untyped and is cast to QWidget so the layout can manage it.
    embedding->GetControlWidget(&widget);
    layout->addWidget(static_cast<QWidget*>(widget));
    window.resize(900, 600);
    window.show();
    std::printf("control shown: a %d x %d map; its events follow\n", TorqueMap::kColumns,
                TorqueMap::kRows);
    std::fflush(stdout);

    // argc and argv are read after QApplication has removed its own options. A non-numeric MS
    // makes atoi return 0, so the host quits as soon as the event loop starts.
    if (argc == 3 && std::strcmp(argv[1], "--quit-after") == 0)
        QTimer::singleShot(std::atoi(argv[2]), &app, &QApplication::quit);
    const int result = app.exec();
    embedding->DestroyControlWindow(); // the window goes before the host's widgets
    return result;
}
