// The control as a COM object: its identity and one reference count across the nested
// interfaces, the window-extension hook, the start state of a new control, and the parameter
// exchange storing the host's pointers.
#include "control_host.h"

#include "control/control_window_extension.h"
#include "model/zrk_data_parameter.h"

#include <gtest/gtest.h>

namespace zrk::test {
namespace {

using platform::ComPtr;
using platform::IUnknown;

// Asks the object for IID_IUnknown, which COM requires to give the same pointer from every
// interface of one object, so comparing these pointers tells whether two interfaces share an
// object. The check is non-fatal: on failure an empty pointer comes back, and the reference taken
// is dropped when the returned ComPtr goes away.
ComPtr<IUnknown> IdentityOf(IUnknown* object) {
    ComPtr<IUnknown> unknown;
    EXPECT_EQ(object->QueryInterface(platform::IID_IUnknown, unknown.PutVoid()), platform::S_OK);
    return unknown;
}

TEST(ControlIdentity, EveryInterfaceAnswersWithTheSameIUnknown) {
    ControlHost host;
    ASSERT_TRUE(host.exchange);
    ASSERT_TRUE(host.display);
    ComPtr<IUnknown> fromExchange = IdentityOf(host.exchange.Get());
    ComPtr<IUnknown> fromDisplay = IdentityOf(host.display.Get());
    // Both nested interfaces must report one identity, not one IUnknown each.
    EXPECT_EQ(fromExchange.Get(), fromDisplay.Get());

    // Each nested interface reaches the other.
    ComPtr<IZRKDisplayIN1> display;
    // Asking one nested interface for the other must return the very pointer the host already
    // holds, not a second object.
    EXPECT_EQ(host.exchange->QueryInterface(IID_IZRKDisplayIN1, display.PutVoid()), platform::S_OK);
    EXPECT_EQ(display.Get(), host.display.Get());
    ComPtr<IZRKParameterExchange> exchange;
    EXPECT_EQ(host.display->QueryInterface(IID_IZRKParameterExchange, exchange.PutVoid()),
              platform::S_OK);
    EXPECT_EQ(exchange.Get(), host.exchange.Get());
}

TEST(ControlIdentity, RefusesOtherInterfacesAndNullOutPointers) {
    ControlHost host;
    for (const platform::IID& iid :
         {IID_IZRKDisplayOUT1, IID_IZRKControlWindow, platform::IID_IClassFactory}) {
        // Seeded with a non-null value so the test can see that a refused query writes nullptr
        // into the out pointer.
        void* object = &host; // must be cleared
        EXPECT_EQ(host.display->QueryInterface(iid, &object), platform::E_NOINTERFACE);
        EXPECT_EQ(object, nullptr);
    }
    // A null out pointer is refused with E_POINTER rather than written through.
    EXPECT_EQ(host.exchange->QueryInterface(IID_IZRKDisplayIN1, nullptr), platform::E_POINTER);
}

TEST(ControlIdentity, OneReferenceCountAcrossTheNestedInterfaces) {
    ControlHost host;
    // The host's three pointers hold three references.
    EXPECT_EQ(host.exchange->AddRef(), 4u);
    EXPECT_EQ(host.display->Release(), 3u);
    EXPECT_EQ(host.control->AddRef(), 4u);
    EXPECT_EQ(host.exchange->Release(), 3u);
}

TEST(ControlIdentity, TheLastReleaseThroughAnyInterfaceDestroysTheControl) {
    // Under AddressSanitizer a control left alive is reported as a leak, one released twice as
    // a use after free.
    IZRKDisplayIN1* display = nullptr;
    {
        // Create hands back one reference and the QueryInterface adds a second, so leaving this
        // scope drops the creator's reference and leaves the raw display pointer as the only
        // owner, with a count of 1.
        auto control = CZRKAXMapEditorCtrl::Create();
        // The raw pointer now owns a reference that no ComPtr will release, so this test releases
        // it by hand below.
        control->QueryInterface(IID_IZRKDisplayIN1, reinterpret_cast<void**>(&display));
    }
    ASSERT_NE(display, nullptr);
    // From 1, AddRef gives 2, and two Releases give 1 and then 0. Hitting zero destroys the
    // object, which AddressSanitizer watches.
    EXPECT_EQ(display->AddRef(), 2u);
    EXPECT_EQ(display->Release(), 1u);
    EXPECT_EQ(display->Release(), 0u);
}

// A window extension as the module attaches one: it reports its calls and its destruction.
class FakeControlWindow : public CControlWindowExtension {
public:
    // The flag is held by reference, so it must outlive the fake; the destructor sets it.
    FakeControlWindow(CZRKAXMapEditorCtrl& control, bool& destroyed)
        : CControlWindowExtension(control), m_destroyed(destroyed) {}
    ~FakeControlWindow() override { m_destroyed = true; }

    // Only the size is recorded; the origin is always stored as 0, 0.
    platform::HRESULT CreateControlWindow(void*, int32_t, int32_t, int32_t width,
                                          int32_t height) override {
        created = {0, 0, width, height};
        return platform::S_OK;
    }
    platform::HRESULT GetControlWidget(void** widget) override {
        *widget = nullptr;
        return platform::S_OK;
    }
    platform::HRESULT SetControlBounds(int32_t, int32_t, int32_t, int32_t) override {
        return platform::S_OK;
    }
    platform::HRESULT DestroyControlWindow() override { return platform::S_OK; }
    platform::HRESULT RenderToImage(uint32_t*, int32_t, int32_t, int32_t) override {
        return platform::E_NOTIMPL;
    }
    platform::HRESULT AboutBox() override { return platform::S_OK; }
    platform::HRESULT ShowProperties() override { return platform::S_OK; }

    // Filled in by CreateControlWindow so a test can check what the control passed through.
    platform::Rect created;

private:
    bool& m_destroyed;
};

TEST(ControlWindowHook, AnsweredWhileAttachedSharingTheControlsIdentity) {
    bool destroyed = false;
    ComPtr<IZRKDisplayIN1> display;
    {
        auto control = CZRKAXMapEditorCtrl::Create();
        // The fake is built on the control it will extend. Ownership then moves into the control,
        // and the raw pointer stays valid only while it is attached.
        auto window = std::make_unique<FakeControlWindow>(*control.Get(), destroyed);
        FakeControlWindow* fake = window.get();
        control->AttachControlWindow(std::move(window));
        EXPECT_TRUE(control->HasControlWindow());

        ComPtr<IZRKControlWindow> embedding;
        ASSERT_EQ(control->QueryInterface(IID_IZRKControlWindow, embedding.PutVoid()),
                  platform::S_OK);
        // The interface answered is the attached fake itself, seen through its IZRKControlWindow
        // base.
        EXPECT_EQ(embedding.Get(), static_cast<IZRKControlWindow*>(fake));
        EXPECT_EQ(embedding->CreateControlWindow(nullptr, 0, 0, 640, 480), platform::S_OK);
        EXPECT_EQ(fake->created, (platform::Rect{0, 0, 640, 480}));
        // Its IUnknown is the control's, and it reaches the control's other interfaces.
        ComPtr<IUnknown> identity;
        control->QueryInterface(platform::IID_IUnknown, identity.PutVoid());
        EXPECT_EQ(IdentityOf(embedding.Get()).Get(), identity.Get());
        ASSERT_EQ(embedding->QueryInterface(IID_IZRKDisplayIN1, display.PutVoid()), platform::S_OK);
        // One count: the creator's, the embedding's, the identity's and the display's.
        EXPECT_EQ(embedding->AddRef(), 5u);
        // Balances the AddRef above. Leaving the scope then drops the creator's, embedding's and
        // identity's references, so only the display's remains.
        control->Release();
    }
    EXPECT_FALSE(destroyed); // the host still holds the display interface
    // Dropping the last reference destroys the control, and with it the extension it owns.
    display.Reset();
    EXPECT_TRUE(destroyed); // destroyed with the control
}

TEST(ControlWindowHook, NotAnsweredOnceRemoved) {
    bool destroyed = false;
    auto control = CZRKAXMapEditorCtrl::Create();
    control->AttachControlWindow(std::make_unique<FakeControlWindow>(*control.Get(), destroyed));
    // Attaching nullptr removes the current extension and destroys it, after which the hook is no
    // longer answered.
    control->AttachControlWindow(nullptr);
    EXPECT_TRUE(destroyed);
    void* object = nullptr;
    EXPECT_EQ(control->QueryInterface(IID_IZRKControlWindow, &object), platform::E_NOINTERFACE);
}

TEST(NewControl, StartsWithTheViewStateStartValuesAndNothingBound) {
    ControlHost host;
    const ViewState& v = host.View();
    EXPECT_EQ(v.cursorX, 0u);
    EXPECT_EQ(v.cursorY, 0u);
    EXPECT_EQ(v.cursor2X, 0u);
    EXPECT_EQ(v.cursor2Y, 0u);
    EXPECT_EQ(v.selX1, 0u);
    EXPECT_EQ(v.selX2, 0u);
    EXPECT_EQ(v.selY1, 0u);
    EXPECT_EQ(v.selY2, 0u);
    // Exact float comparison holds because the stored value comes from the same float literal.
    EXPECT_EQ(v.splitFraction, 0.52f);
    EXPECT_EQ(v.horizontalIndexed, 1);
    // Each flag is copied into a uint32_t so one loop can check that they all start at zero.
    for (uint32_t field :
         {v.rowColumnView, v.graph3D, v.displayLines, v.sheetFormat, v.layoutPosition,
          v.splitManual, v.splitterDragging, v.bigMap, v.verticalIndexed})
        EXPECT_EQ(field, 0u);
    EXPECT_EQ(v.mappingMode, 0);
    EXPECT_EQ(host.control->OutInterface(), nullptr);
    // A new control starts with graph limits pending (1), unlike the other counters, which start
    // at 0.
    EXPECT_EQ(host.control->GraphLimitsPending(), 1);
    EXPECT_EQ(host.control->SsMode(), 0);
    EXPECT_EQ(host.control->Zones().Count(), 0);
    EXPECT_EQ(host.control->Table().Count(), 0);
    EXPECT_TRUE(host.control->StateText().empty());
    EXPECT_EQ(host.control->MemoryDC(), nullptr);
}

// The views hold references into the control's view state: a change made there shows in both.
TEST(NewControl, ViewsShareTheControlsViewState) {
    // An 8 × 6 map is described first so that column 5 and selection edge 6 lie inside the sheet.
    ControlHost host;
    host.DescribeMap(8, 6);
    host.View().cursorX = 5;
    host.View().selX2 = 6;
    EXPECT_EQ(host.control->Sheet().cursorX, 5u);
    EXPECT_EQ(host.control->Sheet().selX2, 6u);
    // The write goes the other way, through the sheet, and shows up in the control's view state.
    host.control->Sheet().bigMap = 1;
    EXPECT_EQ(host.View().bigMap, 1);
}

TEST(ParameterExchange, StoresTheHostsPointersInTheSlotsRecord) {
    ControlHost host;
    HostMap& map = host.DescribeMap(4, 3);
    // Every check below compares addresses, so the record must hold the host's own pointers, not
    // copies of the values.
    const CZRKData_Parameter* record = host.Slot(0);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->datamap, map.datamap());
    EXPECT_EQ(record->shadowmap, map.shadowmap());
    EXPECT_EQ(record->ncells, &map.ncells);
    // The title is compared as a pointer, so the record points into the host's string buffer.
    EXPECT_EQ(record->title, map.title.c_str());
    EXPECT_EQ(record->scalemax, &map.scalemax);
    EXPECT_EQ(record->ndimensions, &map.ndimensions);
    // A 4 × 3 map has two axes, and axis 1's display points point into the host's array.
    ASSERT_EQ(record->AxisCount(), 2);
    EXPECT_EQ(record->axisdisplaypoints[1], &map.axisPoints[1]);
    EXPECT_EQ(host.control->Table().Count(), 1);
}

TEST(ParameterExchange, APnumberOutsideTheTableIsIgnoredAndReportedAsSuccess) {
    ControlHost host;
    // Slot 300 and slot -1 both lie outside the table. Each call returns S_OK and creates no
    // record, so the count stays 0.
    EXPECT_EQ(host.exchange->SetHeaderInfo(300, u"", u"Title", u"", u"", nullptr, nullptr, nullptr),
              platform::S_OK);
    EXPECT_EQ(host.exchange->SetAxisInfo(-1, nullptr), platform::S_OK);
    EXPECT_EQ(host.control->Table().Count(), 0);
}

TEST(ParameterExchange, NewMapPointersMakeTheNextReadUseTheNewMemory) {
    ControlHost host;
    HostMap& map = host.DescribeMap(4, 3);
    map.SetCell(map.Index(2, 1), 10);
    // A second map with the same 4 × 3 shape and 1-byte cells, so map.Index(2, 1) addresses the
    // same cell in both and 200 fits the 0..255 scale.
    HostMap other(4, 3, 1);
    other.SetCell(other.Index(2, 1), 200);
    // The null arguments leave the record's other pointers as they were, which the scalemax check
    // below confirms.
    EXPECT_EQ(host.exchange->SetMapPointers(0, other.datamap(), other.shadowmap(), nullptr, nullptr,
                                            nullptr),
              platform::S_OK);
    float value = 0;
    // The read reaches the new data memory and gives 200, not the 10 stored in the old map.
    ASSERT_TRUE(host.Slot(0)->GetCellValue(map.Index(2, 1), value));
    EXPECT_EQ(value, 200.0f);
    EXPECT_EQ(host.Slot(0)->scalemax, &map.scalemax); // nothing else changed
}

} // namespace
} // namespace zrk::test
