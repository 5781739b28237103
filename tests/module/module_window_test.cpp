// IZRKControlWindow in a Qt host that loaded the module with dlopen: the window in the host's
// widget tree, rendering into host memory, the About box and the property page, and the window's
// life while its modal calls run.
#include "tests/module/foreign_host.h"
#include "tests/qt/modal_script.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

using platform::ComPtr;
using platform::HRESULT;
using platform::test::ClickButton;
using platform::test::ModalScript;

const zrk::test::ModuleLibrary& Module() {
    static const zrk::test::ModuleLibrary module(ZRK_MODULE_PATH);
    return module;
}

// One control as a host holds it, its map described.
struct HostedControl {
    HostedControl() : map(16, 12) {
        exchange =
            Module().CreateControl<zrk::IZRKParameterExchange>(zrk::IID_IZRKParameterExchange);
        exchange->QueryInterface(zrk::IID_IZRKControlWindow, window.PutVoid());
        map.Describe(*exchange.Get());
    }

    QPointer<QWidget> Widget() const {
        void* widget = nullptr;
        window->GetControlWidget(&widget);
        return static_cast<QWidget*>(widget);
    }

    zrk::test::ForeignMap map; // host memory outlives the control
    ComPtr<zrk::IZRKParameterExchange> exchange;
    ComPtr<zrk::IZRKControlWindow> window;
};

// What the module may still have queued runs; then nothing of it should be in use.
void SettleEvents() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

TEST(ModuleWindow, LivesInTheHostsWidgetTree) {
    QWidget host;
    host.resize(800, 600);
    {
        HostedControl control;
        EXPECT_EQ(control.Widget(), nullptr);
        ASSERT_EQ(control.window->CreateControlWindow(&host, 10, 20, 300, 200), platform::S_OK);
        QPointer<QWidget> widget = control.Widget();
        ASSERT_TRUE(widget);
        EXPECT_EQ(widget->parentWidget(), &host);
        EXPECT_EQ(widget->geometry(), QRect(10, 20, 300, 200));
        EXPECT_FALSE(widget->isHidden());
        EXPECT_EQ(control.window->CreateControlWindow(&host, 0, 0, 10, 10), platform::E_UNEXPECTED);
        EXPECT_EQ(control.window->GetControlWidget(nullptr), platform::E_POINTER);

        EXPECT_EQ(control.window->SetControlBounds(5, 6, 400, 250), platform::S_OK);
        EXPECT_EQ(widget->geometry(), QRect(5, 6, 400, 250));

        EXPECT_EQ(control.window->DestroyControlWindow(), platform::S_OK);
        EXPECT_FALSE(widget);
        EXPECT_EQ(control.Widget(), nullptr);
        EXPECT_EQ(control.window->DestroyControlWindow(), platform::S_OK);

        // Without a parent: a top-level window of its own.
        ASSERT_EQ(control.window->CreateControlWindow(nullptr, 0, 0, 320, 240), platform::S_OK);
        widget = control.Widget();
        ASSERT_TRUE(widget);
        EXPECT_TRUE(widget->isWindow());
        EXPECT_EQ(widget->windowTitle(), QStringLiteral("ZRKAXMapEditor Control"));
        QApplication::processEvents();
        // Releasing the control takes its window.
        control.exchange.Reset();
        control.window.Reset();
        EXPECT_FALSE(widget);
    }
    SettleEvents();
    EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(Module().canUnloadNow(), platform::S_OK);
}

TEST(ModuleWindow, GoesWithTheHostsParentWidget) {
    HostedControl control;
    auto host = std::make_unique<QWidget>();
    ASSERT_EQ(control.window->CreateControlWindow(host.get(), 0, 0, 300, 200), platform::S_OK);
    host->show();
    QApplication::processEvents();
    host.reset();
    EXPECT_EQ(control.Widget(), nullptr);
    // The control lives on without a window and may have a new one.
    ComPtr<zrk::IZRKDisplayIN1> display;
    control.exchange->QueryInterface(zrk::IID_IZRKDisplayIN1, display.PutVoid());
    EXPECT_EQ(display->Redisplay(1), platform::S_OK);
    ASSERT_EQ(control.window->CreateControlWindow(nullptr, 0, 0, 300, 200), platform::S_OK);
    EXPECT_TRUE(control.Widget());
}

TEST(ModuleWindow, OnlyTheApplicationsThreadMayMakeWindows) {
    HostedControl control;
    HRESULT created = platform::S_OK;
    std::thread([&] {
        created = control.window->CreateControlWindow(nullptr, 0, 0, 50, 50);
    }).join();
    EXPECT_EQ(created, platform::E_UNEXPECTED);
    EXPECT_EQ(control.Widget(), nullptr);
}

TEST(ModuleRender, RefusesBadArgumentsAndLeavesMemoryAlone) {
    HostedControl control;
    constexpr uint32_t kUntouched = 0x12345678u;
    std::vector<uint32_t> pixels(64 * 64 + 1, kUntouched);
    const auto* misaligned =
        reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(pixels.data()) + 1);
    const struct {
        const char* name;
        uint32_t* pixels;
        int32_t width, height, stride;
        HRESULT result;
    } cases[] = {
        {"null pixels", nullptr, 8, 8, 32, platform::E_POINTER},
        {"width 0", pixels.data(), 0, 8, 32, platform::E_INVALIDARG},
        {"height 0", pixels.data(), 8, 0, 32, platform::E_INVALIDARG},
        {"negative width", pixels.data(), -8, 8, 32, platform::E_INVALIDARG},
        {"stride below width * 4", pixels.data(), 8, 8, 31, platform::E_INVALIDARG},
        {"negative stride", pixels.data(), 8, 8, -32, platform::E_INVALIDARG},
        {"stride of part of a pixel", pixels.data(), 8, 8, 34, platform::E_INVALIDARG},
        {"pixels not on a word", const_cast<uint32_t*>(misaligned), 8, 8, 32,
         platform::E_INVALIDARG},
        {"smallest picture", pixels.data(), 1, 1, 4, platform::S_OK},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(control.window->RenderToImage(c.pixels, c.width, c.height, c.stride), c.result)
            << c.name;
        if (c.result == platform::S_OK)
            continue;
        for (uint32_t pixel : pixels) {
            ASSERT_EQ(pixel, kUntouched) << c.name;
        }
    }
    EXPECT_EQ(pixels[0] >> 24, 0xFFu);
    EXPECT_EQ(pixels[1], kUntouched);
}

// The window's own paint, as the host's toolkit gets it (the window alone, without its scroll
// bars).
QImage PaintedWindow(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// A render into host memory whose rows have 3 words of padding that must stay untouched.
struct HostPicture {
    static constexpr uint32_t kPadding = 0xA5A5A5A5u;
    HostPicture(int32_t w, int32_t h)
        : width(w), height(h), wordsPerRow(w + 3), words(size_t(wordsPerRow * h), kPadding) {}
    HRESULT RenderFrom(zrk::IZRKControlWindow& window) {
        return window.RenderToImage(words.data(), width, height, wordsPerRow * 4);
    }
    uint32_t At(int32_t x, int32_t y) const { return words[size_t(y * wordsPerRow + x)]; }
    int32_t width, height, wordsPerRow;
    std::vector<uint32_t> words;
};

// Every pixel equal (as 0xFFRRGGBB) and the padding untouched; the picture is more than a fill.
void ExpectSamePicture(const HostPicture& picture, const QImage& image) {
    ASSERT_EQ(image.size(), QSize(picture.width, picture.height));
    std::set<uint32_t> colours;
    int32_t different = 0;
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint32_t word = picture.At(x, y);
            different += word != (image.pixel(x, y) | 0xFF000000u) ? 1 : 0;
            colours.insert(word);
        }
        for (int32_t x = picture.width; x < picture.wordsPerRow; ++x)
            ASSERT_EQ(picture.At(x, y), HostPicture::kPadding);
    }
    EXPECT_EQ(different, 0);
    EXPECT_GT(colours.size(), 8u); // cells, headers, texts, the graph
    for (uint32_t word : colours)
        ASSERT_EQ(word >> 24, 0xFFu);
}

TEST(ModuleRender, PaintsWhatTheWindowPaints) {
    HostedControl control;
    ASSERT_EQ(control.window->CreateControlWindow(nullptr, 0, 0, 640, 400), platform::S_OK);
    QWidget& widget = *control.Widget();
    QApplication::processEvents();
    PaintedWindow(widget); // the first paint settles what the control derives from it
    const QImage painted = PaintedWindow(widget);

    HostPicture withWindow(640, 400);
    ASSERT_EQ(withWindow.RenderFrom(*control.window.Get()), platform::S_OK);
    ExpectSamePicture(withWindow, painted);

    // A control without a window renders the same map the same way.
    HostedControl windowless;
    HostPicture withoutWindow(640, 400);
    ASSERT_EQ(withoutWindow.RenderFrom(*windowless.window.Get()), platform::S_OK);
    ASSERT_EQ(withoutWindow.RenderFrom(*windowless.window.Get()), platform::S_OK);
    ExpectSamePicture(withoutWindow, painted);

    // A render at another size leaves the window's own picture as it was.
    HostPicture small(200, 120);
    ASSERT_EQ(small.RenderFrom(*control.window.Get()), platform::S_OK);
    QApplication::processEvents();
    EXPECT_EQ(PaintedWindow(widget), painted);
}

// The About box's texts and icon, then OK.
bool CheckAboutBoxAndClose(QWidget* top) {
    EXPECT_EQ(top->windowTitle(), QStringLiteral("About ZRKAXMapEditor Control"));
    QStringList texts;
    bool icon = false;
    for (const QLabel* label : top->findChildren<QLabel*>()) {
        texts << label->text();
        icon = icon || label->pixmap().size() == QSize(32, 32);
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("2D/3D Engine map viewer/editor.")))
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("ZRKAXMapEditor Control, Version 2.0")));
    EXPECT_TRUE(icon);
    return ClickButton(top, QStringLiteral("OK"));
}

TEST(ModuleDialogs, AboutBoxOpensAndCloses) {
    HostedControl control;
    for (bool withWindow : {false, true}) {
        if (withWindow) {
            ASSERT_EQ(control.window->CreateControlWindow(nullptr, 0, 0, 300, 200), platform::S_OK);
        }
        ModalScript script({CheckAboutBoxAndClose});
        EXPECT_EQ(control.window->AboutBox(), platform::S_OK);
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(script.StepsDone(), 1u);
    }
}

TEST(ModuleDialogs, PropertyPageOpensAndCloses) {
    HostedControl control;
    ModalScript script({[](QWidget* top) {
        EXPECT_EQ(top->windowTitle(), QStringLiteral("ZRKAXMapEditor Control Properties"));
        const auto* tabs = top->findChild<QTabWidget*>();
        EXPECT_NE(tabs, nullptr);
        if (tabs == nullptr)
            return ClickButton(top, QStringLiteral("OK"));
        EXPECT_EQ(tabs->count(), 1);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
        // Dialog 200 is 250 × 62 dialog units: 375 × 93 pixels in the 8-point dialog font.
        QWidget* page = tabs->widget(0);
        EXPECT_EQ(page->size(), QSize(375, 93));
        EXPECT_EQ(page->findChildren<QLabel*>().size(), 1);
        return ClickButton(top, QStringLiteral("OK"));
    }});
    EXPECT_EQ(control.window->ShowProperties(), platform::S_OK);
    EXPECT_FALSE(script.TimedOut());
    EXPECT_EQ(script.StepsDone(), 1u);
}

// The host destroys the window, and releases the control, while the control's modal dialog is
// open: both wait until the dialog has returned.
TEST(ModuleDialogs, WindowAndControlOutliveTheirModalCall) {
    for (bool properties : {false, true}) {
        SCOPED_TRACE(properties ? "property page" : "About box");
        auto control = std::make_unique<HostedControl>();
        ASSERT_EQ(control->window->CreateControlWindow(nullptr, 0, 0, 300, 200), platform::S_OK);
        QPointer<QWidget> widget = control->Widget();
        zrk::IZRKControlWindow* window = control->window.Get();
        window->AddRef(); // the host's reference for the call
        HRESULT destroyed = platform::E_FAIL;
        bool stayedWhileOpen = false;
        ModalScript script({[&](QWidget* top) {
            destroyed = window->DestroyControlWindow();
            control->exchange.Reset();
            control->window.Reset();
            window->Release(); // the host's last reference
            QApplication::processEvents();
            stayedWhileOpen = !widget.isNull();
            return ClickButton(top, QStringLiteral("OK"));
        }});
        EXPECT_EQ(properties ? window->ShowProperties() : window->AboutBox(), platform::S_OK);
        EXPECT_FALSE(script.TimedOut());
        EXPECT_EQ(destroyed, platform::S_OK);
        EXPECT_TRUE(stayedWhileOpen);
        SettleEvents();
        EXPECT_FALSE(widget);
        EXPECT_EQ(Module().canUnloadNow(), platform::S_OK);
    }
}

// A modal window the control window owns (here the host's own dialog parented to it, as the
// control's menus and dialogs are) defers the destroy until it has closed.
TEST(ModuleWindow, DestroyWaitsForAModalWindowItOwns) {
    HostedControl control;
    ASSERT_EQ(control.window->CreateControlWindow(nullptr, 0, 0, 300, 200), platform::S_OK);
    QPointer<QWidget> widget = control.Widget();
    QPointer<QDialog> dialog = new QDialog(widget);
    bool stayedWhileOpen = false;
    ModalScript script({[&](QWidget* top) {
        EXPECT_EQ(top, dialog.data());
        EXPECT_EQ(control.window->DestroyControlWindow(), platform::S_OK);
        QApplication::processEvents();
        stayedWhileOpen = !widget.isNull() && control.Widget() == widget;
        dialog->reject();
        return true;
    }});
    dialog->exec();
    delete dialog;
    EXPECT_FALSE(script.TimedOut());
    EXPECT_TRUE(stayedWhileOpen);
    QElapsedTimer clock;
    clock.start();
    while (widget && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(widget);
    EXPECT_EQ(control.Widget(), nullptr);
}

// What the user was typing when the host destroys the window is kept: the open entry is
// committed into the host's memory before the window goes.
TEST(ModuleWindow, DestroyCommitsTheOpenEntry) {
    HostedControl control;
    ASSERT_EQ(control.window->CreateControlWindow(nullptr, 0, 0, 640, 400), platform::S_OK);
    QPointer<QWidget> widget = control.Widget();
    widget->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget.data()));
    const std::vector<uint16_t> before = control.map.CellWords();
    // A digit opens the entry over the cursor cell (0, 0); the rest goes into the entry.
    QTest::keyClick(widget.data(), Qt::Key_7);
    QWidget* entry = QApplication::focusWidget();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry, widget.data());
    QTest::keyClicks(entry, QStringLiteral("5.5"));
    EXPECT_EQ(control.map.CellWords(), before);

    EXPECT_EQ(control.window->DestroyControlWindow(), platform::S_OK);
    EXPECT_FALSE(widget);
    // 75.5 Nm in tenths: 755, most significant byte first, in cell 0 only.
    std::vector<uint16_t> expected = before;
    auto* bytes = reinterpret_cast<uint8_t*>(&expected[0]);
    bytes[0] = 0x02;
    bytes[1] = 0xF3;
    EXPECT_EQ(control.map.CellWords(), expected);
    EXPECT_EQ(control.map.FlagWords(), std::vector<uint16_t>(before.size(), 0));
}

// The host destroys the control's window from a timer while the control's own modal call runs:
// the cell menu that a right click in the sheet shows through the real Qt popup. The window
// stays while the menu is open and while the chosen command runs, then goes from the event
// loop; the control lives on without it. With the host's last reference let go in the menu as
// well, the control goes after the command has run.
TEST(ModuleWindow, DestroyFromTheHostWhileTheCellMenuIsOpenWaitsForTheMenu) {
    const struct {
        const char* name;
        bool chooseTag;
        bool releaseControl;
    } cases[] = {
        {"menu dismissed", false, false},
        {"Tag chosen", true, false},
        {"Tag chosen, control released", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto control = std::make_unique<HostedControl>();
        QWidget host;
        host.resize(640, 400);
        ASSERT_EQ(control->window->CreateControlWindow(&host, 0, 0, 640, 400), platform::S_OK);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QPointer<QWidget> widget = control->Widget();
        QApplication::processEvents(); // painted: the sheet is laid out below the graph
        const std::vector<uint16_t> cellsBefore = control->map.CellWords();
        const std::vector<uint16_t> flagsBefore = control->map.FlagWords();

        zrk::IZRKControlWindow* window = control->window.Get();
        QStringList items;
        HRESULT destroyed = platform::E_FAIL;
        bool stayedWhileOpen = false;
        ModalScript script({[&](QWidget* top) {
            QPointer<QMenu> menu = qobject_cast<QMenu*>(top);
            if (menu.isNull())
                return false;
            for (const QAction* action : menu->actions())
                items << action->text();
            destroyed = window->DestroyControlWindow();
            if (c.releaseControl) {
                control->exchange.Reset();
                control->window.Reset();
            }
            QApplication::processEvents(); // the deferred destroy's checks run meanwhile
            stayedWhileOpen = !widget.isNull();
            if (menu)
                QTest::keyClick(menu, c.chooseTag ? Qt::Key_T : Qt::Key_Escape);
            return true;
        }});
        // Two rows above the bottom edge, halfway across: a cell of the sheet. The press returns
        // once the menu has closed.
        QTest::mousePress(widget.data(), Qt::RightButton, {}, QPoint(320, 360));
        EXPECT_FALSE(script.TimedOut());
        ASSERT_EQ(script.StepsDone(), 1u);
        EXPECT_EQ(items.value(0), QStringLiteral("&Tag\tF9")) << items.join('|').toStdString();
        EXPECT_EQ(destroyed, platform::S_OK);
        EXPECT_TRUE(stayedWhileOpen);

        EXPECT_TRUE(QTest::qWaitFor([&] { return widget.isNull(); }, 5000))
            << "the window outlived the menu";
        QTest::mouseRelease(&host, Qt::RightButton); // the button state QTest keeps
        SettleEvents();
        EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());

        // The chosen command ran on the host's memory: one flag word tagged (0x0001, most
        // significant byte first), every cell as it was.
        EXPECT_EQ(control->map.CellWords(), cellsBefore);
        int tagged = 0, otherwise = 0;
        for (size_t i = 0; i < flagsBefore.size(); ++i) {
            const uint16_t now = control->map.FlagWords()[i];
            if (now == flagsBefore[i])
                continue;
            const auto* bytes = reinterpret_cast<const uint8_t*>(&now);
            (bytes[0] == 0x00 && bytes[1] == 0x01 ? tagged : otherwise) += 1;
        }
        EXPECT_EQ(tagged, c.chooseTag ? 1 : 0);
        EXPECT_EQ(otherwise, 0);

        if (c.releaseControl) {
            EXPECT_EQ(Module().canUnloadNow(), platform::S_OK) << "the control never went";
            continue;
        }
        EXPECT_EQ(control->Widget(), nullptr);
        // The control lives on and may have a window again.
        ASSERT_EQ(control->window->CreateControlWindow(&host, 0, 0, 640, 400), platform::S_OK);
        EXPECT_TRUE(control->Widget());
    }
}

TEST(ModuleWindow, HundredControlsWithWindowsComeAndGo) {
    QWidget host;
    host.resize(400, 300);
    host.show();
    for (int i = 0; i < 100; ++i) {
        HostedControl control;
        ASSERT_EQ(control.window->CreateControlWindow(&host, 0, 0, 400, 300), platform::S_OK);
        QApplication::processEvents(); // shown and painted
    }
    SettleEvents();
    EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(Module().canUnloadNow(), platform::S_OK);
}

} // namespace
