/*
 * Picks the overlay colour of a flag word by running it through one of two ordered rule tables.
 * The line table and the surface table test different flags and in a different order, so they
 * disagree on which flag wins when several are set. Nothing is returned when no rule matches.
 */
#include "graph_flag_overlay.h"

#include <span>

namespace zrk {
namespace {

// The two host-mark bits are tested as a pair under one mask, so each of their three set
// combinations has its own slot and a word with neither bit matches none of those rules.
struct OverlayRule {
    uint32_t mask;  // bits looked at
    uint32_t equal; // value the masked bits must have
    GraphColour slot;
};

constexpr uint32_t kHost40 = CellFlag::HostMark40;
constexpr uint32_t kHost80 = CellFlag::HostMark80;
constexpr uint32_t kHostBoth = kHost40 | kHost80;

// Example: a point both Interpolated and LogHit matches the first and fourth rules; LogHit comes
// later, so Shadow04 is chosen.
constexpr OverlayRule kLineRules[] = {
    {CellFlag::Interpolated, CellFlag::Interpolated, GraphColour::Shadow02},
    {CellFlag::Tagged, CellFlag::Tagged, GraphColour::Shadow01},
    {CellFlag::Mapped, CellFlag::Mapped, GraphColour::Shadow08},
    {CellFlag::LogHit, CellFlag::LogHit, GraphColour::Shadow04},
    {kHostBoth, kHost80, GraphColour::Shadow80Only},
    {kHostBoth, kHost40, GraphColour::Shadow40Only},
    {kHostBoth, kHostBoth, GraphColour::Shadow40And80},
};

// Here the host marks rank above Interpolated only. Interpolated with HostMark40 gives
// Shadow40Only, while Tagged with HostMark40 gives Shadow01.
constexpr OverlayRule kSurfaceRules[] = {
    {CellFlag::Interpolated, CellFlag::Interpolated, GraphColour::Shadow02},
    {kHostBoth, kHost80, GraphColour::Shadow80Only},
    {kHostBoth, kHost40, GraphColour::Shadow40Only},
    {kHostBoth, kHostBoth, GraphColour::Shadow40And80},
    {CellFlag::Tagged, CellFlag::Tagged, GraphColour::Shadow01},
    {CellFlag::MappingHit, CellFlag::MappingHit, GraphColour::Shadow20},
    {CellFlag::Mapped, CellFlag::Mapped, GraphColour::Shadow08},
    {CellFlag::LogHit, CellFlag::LogHit, GraphColour::Shadow04},
};

std::optional<GraphColour> LastMatch(std::span<const OverlayRule> rules, uint32_t flags) {
    std::optional<GraphColour> chosen;
    // The loop does not stop at a match; every rule is tried and the last match is kept.
    for (const auto& rule : rules)
        if ((flags & rule.mask) == rule.equal)
            chosen = rule.slot;
    return chosen;
}

} // namespace

std::optional<GraphColour> LinePointOverlay(uint32_t flags) {
    return LastMatch(kLineRules, flags);
}

std::optional<GraphColour> SurfaceNodeOverlay(uint32_t flags) {
    return LastMatch(kSurfaceRules, flags);
}

} // namespace zrk
