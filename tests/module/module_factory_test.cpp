// The module loaded with dlopen as a foreign host loads it: its class objects, the objects they
// create, QueryInterface, the one reference count, and when the module may be unloaded.
#include "tests/module/foreign_host.h"

#include <gtest/gtest.h>

namespace {

using platform::ComPtr;
using platform::HRESULT;
using platform::IClassFactory;
using platform::IUnknown;
using zrk::test::ModuleLibrary;

// Loaded once on first use and shared by every test here for the rest of the process, so each
// canUnloadNow check relies on the tests before it having released all they created.
const ModuleLibrary& Module() {
    static const ModuleLibrary module(ZRK_MODULE_PATH);
    return module;
}

// {00000000-0000-0000-0000-000000000001}: a class the module does not have.
constexpr platform::CLSID kOtherClass = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};

// Every factory reference taken here is released again, so the final canUnloadNow finds nothing
// held.
TEST(ModuleClassObjects, AnswerForTheirTwoClassesOnly) {
    const struct {
        const char* name;
        platform::CLSID clsid;
        platform::IID iid;
        HRESULT result;
    } cases[] = {
        {"control factory", zrk::CLSID_ZRKAXMapEditor, platform::IID_IClassFactory, platform::S_OK},
        {"control factory as IUnknown", zrk::CLSID_ZRKAXMapEditor, platform::IID_IUnknown,
         platform::S_OK},
        {"page factory", zrk::CLSID_ZRKAXMapEditorPropPage, platform::IID_IClassFactory,
         platform::S_OK},
        {"another class", kOtherClass, platform::IID_IClassFactory,
         platform::CLASS_E_CLASSNOTAVAILABLE},
        {"a factory as something else", zrk::CLSID_ZRKAXMapEditor, zrk::IID_IZRKDisplayIN1,
         platform::E_NOINTERFACE},
    };
    for (const auto& c : cases) {
        // Seeded non-null so the test sees the out pointer cleared to null on each failure.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(Module().getClassObject(c.clsid, c.iid, &object), c.result) << c.name;
        EXPECT_EQ(object != nullptr, c.result == platform::S_OK) << c.name;
        // Releases the reference the call added, keeping the module's count balanced.
        if (object)
            static_cast<IUnknown*>(object)->Release();
    }
    // A null out pointer is refused with E_POINTER.
    EXPECT_EQ(
        Module().getClassObject(zrk::CLSID_ZRKAXMapEditor, platform::IID_IClassFactory, nullptr),
        platform::E_POINTER);
    EXPECT_EQ(Module().canUnloadNow(), platform::S_OK);
}

TEST(ModuleClassObjects, RefuseAggregationAndUnknownInterfaces) {
    for (const platform::CLSID& clsid :
         {zrk::CLSID_ZRKAXMapEditor, zrk::CLSID_ZRKAXMapEditorPropPage}) {
        ComPtr<IClassFactory> factory = Module().Factory(clsid);
        ASSERT_TRUE(factory);
        // Passing any non-null outer object asks for aggregation, which both classes refuse,
        // clearing the out pointer.
        ComPtr<IClassFactory> outer = Module().Factory(clsid); // any IUnknown will do
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(factory->CreateInstance(outer.Get(), platform::IID_IUnknown, &object),
                  platform::CLASS_E_NOAGGREGATION);
        EXPECT_EQ(object, nullptr);
        // Asking for IClassFactory from the object a factory makes fails with E_NOINTERFACE and a
        // null pointer.
        EXPECT_EQ(factory->CreateInstance(nullptr, platform::IID_IClassFactory, &object),
                  platform::E_NOINTERFACE);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(factory->CreateInstance(nullptr, platform::IID_IUnknown, nullptr),
                  platform::E_POINTER);
    }
    // Every refused object is gone again.
    EXPECT_EQ(Module().canUnloadNow(), platform::S_OK);
}

TEST(ModuleControl, AnswersItsInterfacesAndNoDispatch) {
    // Created as IUnknown, so control.Get() is the identity pointer each answered interface must
    // lead back to.
    auto control = Module().CreateControl<IUnknown>(platform::IID_IUnknown);
    ASSERT_TRUE(control);
    const struct {
        const char* name;
        platform::IID iid;
        HRESULT result;
    } cases[] = {
        {"IUnknown", platform::IID_IUnknown, platform::S_OK},
        {"IZRKParameterExchange", zrk::IID_IZRKParameterExchange, platform::S_OK},
        {"IZRKDisplayIN1", zrk::IID_IZRKDisplayIN1, platform::S_OK},
        {"IZRKControlWindow", zrk::IID_IZRKControlWindow, platform::S_OK},
        {"IZRKDisplayOUT1 (the host's)", zrk::IID_IZRKDisplayOUT1, platform::E_NOINTERFACE},
        {"_DZRKAXMapEditor", zrk::DIID__DZRKAXMapEditor, platform::E_NOINTERFACE},
        {"_DZRKAXMapEditorEvents", zrk::DIID__DZRKAXMapEditorEvents, platform::E_NOINTERFACE},
        {"IClassFactory", platform::IID_IClassFactory, platform::E_NOINTERFACE},
    };
    for (const auto& c : cases) {
        void* object = reinterpret_cast<void*>(1);
        // Besides IUnknown and its three own interfaces, the control refuses the host-side display
        // interface, both dispatch interfaces and IClassFactory.
        EXPECT_EQ(control->QueryInterface(c.iid, &object), c.result) << c.name;
        EXPECT_EQ(object != nullptr, c.result == platform::S_OK) << c.name;
        if (!object)
            continue;
        // Every interface leads back to the one identity.
        auto* answered = static_cast<IUnknown*>(object);
        void* identity = nullptr;
        // Asking any answered interface for IUnknown must return the same pointer as the control's
        // own IUnknown.
        ASSERT_EQ(answered->QueryInterface(platform::IID_IUnknown, &identity), platform::S_OK);
        EXPECT_EQ(identity, control.Get()) << c.name;
        // Both references, the identity and the answered interface, are released, leaving the
        // count as it was.
        static_cast<IUnknown*>(identity)->Release();
        answered->Release();
    }
    EXPECT_EQ(control->QueryInterface(zrk::IID_IZRKDisplayIN1, nullptr), platform::E_POINTER);
}

TEST(ModuleControl, OneReferenceCountAcrossItsInterfaces) {
    // Creation gives one reference and each successful QueryInterface below adds one.
    auto exchange =
        Module().CreateControl<zrk::IZRKParameterExchange>(zrk::IID_IZRKParameterExchange);
    ASSERT_TRUE(exchange);
    ComPtr<zrk::IZRKDisplayIN1> display;
    ComPtr<zrk::IZRKControlWindow> window;
    ASSERT_EQ(exchange->QueryInterface(zrk::IID_IZRKDisplayIN1, display.PutVoid()), platform::S_OK);
    ASSERT_EQ(display->QueryInterface(zrk::IID_IZRKControlWindow, window.PutVoid()),
              platform::S_OK);
    // Three references, one through each interface; the count moves through any of them.
    EXPECT_EQ(window->AddRef(), 4u);
    EXPECT_EQ(exchange->Release(), 3u);
    EXPECT_EQ(display->AddRef(), 4u);
    EXPECT_EQ(window->Release(), 3u);

    // The control lives until the last reference goes, whichever interface it is taken through.
    IUnknown* raw = window.Get();
    raw->AddRef();
    exchange.Reset();
    display.Reset();
    window.Reset();
    EXPECT_EQ(Module().canUnloadNow(), platform::S_FALSE);
    EXPECT_EQ(raw->Release(), 0u);
    EXPECT_EQ(Module().canUnloadNow(), platform::S_OK);
}

TEST(ModuleUnloading, WaitsForFactoriesObjectsAndLocks) {
    // Nothing is held at the start; holding a factory alone then keeps the module loaded.
    EXPECT_EQ(Module().canUnloadNow(), platform::S_OK);
    ComPtr<IClassFactory> factory = Module().Factory(zrk::CLSID_ZRKAXMapEditor);
    EXPECT_EQ(Module().canUnloadNow(), platform::S_FALSE);

    ComPtr<IUnknown> control;
    ASSERT_EQ(factory->CreateInstance(nullptr, platform::IID_IUnknown, control.PutVoid()),
              platform::S_OK);
    // The lock keeps the module loaded even after the factory and the control are gone.
    ASSERT_EQ(factory->LockServer(1), platform::S_OK);
    factory.Reset();
    EXPECT_EQ(Module().canUnloadNow(), platform::S_FALSE); // the control and the lock
    control.Reset();
    EXPECT_EQ(Module().canUnloadNow(), platform::S_FALSE); // the lock

    factory = Module().Factory(zrk::CLSID_ZRKAXMapEditorPropPage);
    // The lock taken through the control's factory is freed through the page's, so both factories
    // share one lock count. The second unlock finds no lock left and has no effect.
    EXPECT_EQ(factory->LockServer(0), platform::S_OK);
    EXPECT_EQ(factory->LockServer(0), platform::S_OK); // an unlock too many is ignored
    ComPtr<IUnknown> page;
    ASSERT_EQ(factory->CreateInstance(nullptr, platform::IID_IUnknown, page.PutVoid()),
              platform::S_OK);
    factory.Reset();
    // A live page object keeps the module loaded after its factory is gone.
    EXPECT_EQ(Module().canUnloadNow(), platform::S_FALSE); // the page
    page.Reset();
    EXPECT_EQ(Module().canUnloadNow(), platform::S_OK);
}

TEST(ModulePropertyPage, AnswersIUnknownOnly) {
    ComPtr<IUnknown> page;
    ASSERT_EQ(Module()
                  .Factory(zrk::CLSID_ZRKAXMapEditorPropPage)
                  ->CreateInstance(nullptr, platform::IID_IUnknown, page.PutVoid()),
              platform::S_OK);
    void* object = reinterpret_cast<void*>(1);
    // The page answers no interface but IUnknown, and asking it for IUnknown returns the page
    // pointer itself.
    EXPECT_EQ(page->QueryInterface(zrk::IID_IZRKControlWindow, &object), platform::E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(page->QueryInterface(platform::IID_IUnknown, &object), platform::S_OK);
    EXPECT_EQ(object, page.Get());
    // This Release balances the reference that QueryInterface added, so 1 remains, the one the
    // ComPtr holds and frees when it leaves scope.
    EXPECT_EQ(page->Release(), 1u);
}

} // namespace
