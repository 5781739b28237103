/*
 * Creates one map's control through the ControlSource and checks that it offers both the display
 * and window interfaces. It then describes the map's parameter slots to the control, attaches the
 * host event sink and renders once. Every command goes through Execute, so the observer sees it
 * with its result. OnControlEvent passes each event to the observer and, in mapping mode 1,
 * answers mapping keys with a command. On any failure the constructor stops with m_error set and
 * no window, which leaves Created() false.
 */
#include "map_control.h"

#include "api/zrk_sdk.h"

#include <vector>

namespace zrkhost {

using platform::ComPtr;
using platform::HRESULT;

MapControl::MapControl(const ControlSource& source, Calibration& calibration, HostMemory& memory,
                       size_t mapIndex, MapControlObserver* observer)
    : m_calibration(calibration), m_mapIndex(mapIndex), m_observer(observer),
      m_parameters(calibration, memory, mapIndex) {
    // The failure text joins the result's name with the SDK's last error detail.
    const HRESULT created = source.Create(m_exchange);
    if (platform::Failed(created)) {
        m_error = std::string("the control could not be created: ") + zrk::ResultName(created) +
                  " " + zrk::LastErrorDetail();
        return;
    }
    ComPtr<zrk::IZRKControlWindow> window;
    if (platform::Failed(
            m_exchange->QueryInterface(zrk::IID_IZRKDisplayIN1, m_display.PutVoid())) ||
        platform::Failed(
            m_exchange->QueryInterface(zrk::IID_IZRKControlWindow, window.PutVoid()))) {
        m_error = "the control lacks IZRKDisplayIN1 or IZRKControlWindow";
        return;
    }
    // The slots are described and the sink attached before Prime renders, because the first paint
    // is when the control takes up its description.
    m_parameters.DescribeTo(*m_exchange.Get());
    m_display->SetOutInterface(&m_sink);
    // m_window is set last, so Created() turns true only once the control has its description and
    // event sink.
    m_window = window;
    Prime();
}

void MapControl::Prime() {
    constexpr int32_t kWidth = 640, kHeight = 400;
    // The 640 by 400 pixels are four bytes each, hence a stride of 2560 bytes. The rendered image
    // is discarded.
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    m_window->RenderToImage(pixels.data(), kWidth, kHeight, kWidth * 4);
}

MapControl::~MapControl() {
    // Without m_display there is no sink to clear and no window to destroy.
    if (!m_display)
        return;
    m_display->SetOutInterface(nullptr);
    if (m_window)
        m_window->DestroyControlWindow();
}

const MapDescription& MapControl::Map() const {
    return m_calibration.description.maps[m_mapIndex];
}

int16_t MapControl::Execute(const HostCommand& command) {
    int16_t result = 0;
    m_display->ExecuteCommand(command.command.c_str(), command.parameters.c_str(), &result);
    if (m_observer)
        m_observer->OnCommandSent(*this, command, result);
    return result;
}

void MapControl::Redisplay(bool always) {
    m_display->Redisplay(always ? 1 : 0);
}

std::u16string MapControl::StateString() {
    platform::BSTR state = nullptr;
    m_display->GetStateString(&state);
    // A null state string gives an empty text. The string's length comes from SysStringLen, not
    // from a terminator.
    std::u16string text = state ? std::u16string(state, platform::SysStringLen(state)) : u"";
    platform::SysFreeString(state);
    return text;
}

void MapControl::ApplyStateString(const std::u16string& state) {
    m_display->SetStateString(state.c_str());
}

// The mode is noted before the command goes, so that the observer of the command sees it.
int16_t MapControl::StartMapping(int mode) {
    m_mappingMode = mode;
    return Execute(zrkhost::StartMapping(mode));
}

void MapControl::StopMapping() {
    m_mappingMode = 0;
    Execute(zrkhost::StopMapping());
}

int16_t MapControl::Hit() {
    return Execute(MappingHit());
}

void MapControl::OnControlEvent(const ControlEvent& event) {
    if (m_observer)
        m_observer->OnControlEvent(*this, event);
    // The observer sees every event first; only mapping mode 1 answers mapping keys.
    if (m_mappingMode != 1)
        return;
    if (const std::optional<HostCommand> answer = AnswerToMappingKey(event))
        Execute(*answer);
}

} // namespace zrkhost
