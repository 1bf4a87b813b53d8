// The surface shader's variants: every feature set the renderer can ask for compiles with the real
// driver, and feature sets that draw alike share one program.
#include "engine/render/gl/surface_programs.h"
#include "engine/window/window.h"
#include "window_test_support.h"

#include <gtest/gtest.h>
#include <set>

namespace render_test {
namespace {

using engine::gl::LampSlots;
using engine::gl::ShadowTaps;
using engine::gl::SurfaceFeatures;

TEST(SurfaceFeatures, LampCountsRoundUpToAFewSlots) {
    const struct {
        // Counts round up to 0, 2, 4 or 8. Negative counts become 0 and anything above 8 stays at
        // 8, so 12 lamps get 8 slots.
        int lamps, slots;
    } cases[] = {{-1, 0}, {0, 0}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {8, 8}, {12, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(LampSlots(c.lamps), c.slots) << c.lamps << " lamps";
}

TEST(SurfaceFeatures, UnlitSurfacesIgnoreShadowsAndLampsSoTheyShareAProgram) {
    // The values are, in order: lit, shadows, lamps, fog, textured.
    const SurfaceFeatures plain{false, false, 0, true, false};
    const SurfaceFeatures asked{false, true, 5, true, false};
    EXPECT_EQ(plain.key(), asked.key());
    EXPECT_EQ(plain.Defines(), asked.Defines());
    const SurfaceFeatures lit{true, true, 5, true, false};
    EXPECT_NE(lit.key(), asked.key());
    // The key holds the rounded count: 5 lamps and 8 lamps both take 8 slots, so they share a
    // program.
    EXPECT_EQ(lit.key(), (SurfaceFeatures{true, true, 8, true, false}.key()));
}

TEST(ShadowTaps, OnlyLlvmpipeSharesThemBetweenPixelPairs) {
    // The renderer's name is passed in as text, so the choice is tested without a window or the
    // driver named. Softpipe shows that being a software renderer is not enough to share taps.
    const struct {
        const char* renderer;
        ShadowTaps taps;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits), OpenGL 4.5 (Core Profile) Mesa 22.3.6",
         ShadowTaps::sharedByPairs},
        {"softpipe, OpenGL 3.3", ShadowTaps::perPixel}, // one dFdx for a whole 2 x 2 block
        {"AMD Radeon RX 6600 (radeonsi, navi23)", ShadowTaps::perPixel},
        {"", ShadowTaps::perPixel},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::gl::ShadowTapsFor(c.renderer), c.taps) << c.renderer;
}

TEST(SurfacePrograms, EveryFeatureSetCompilesWithTheDriverWithEitherShadowTaps) {
    if (!HasDisplay()) GTEST_SKIP() << "no display: these tests run under xvfb-run (see tests/render)";
    engine::WindowConfig config;
    config.hidden = true;
    const auto window = engine::Window::Open(config);
    ASSERT_TRUE(window.ok()) << window.error();
    // Both kinds are compiled whatever this machine's driver would be given, so the one it doesn't
    // use is tested too.
    for (ShadowTaps taps : {ShadowTaps::perPixel, ShadowTaps::sharedByPairs}) {
        SCOPED_TRACE(taps == ShadowTaps::perPixel ? "taps per pixel" : "taps shared by pairs");
        // New for each kind of taps, so that `compiled()` counts the programs of this pass alone.
        engine::gl::SurfacePrograms programs;
        const engine::Result<> compiled = programs.Init(taps);
        ASSERT_TRUE(compiled.ok()) << compiled.error();

        std::set<std::uint32_t> keys;
        // The loops make 2 * 2 * 4 * 2 * 2 = 64 requests. The lamp counts 0, 1, 3 and 8 reach each
        // slot size once: 0, 2, 4 and 8.
        for (bool lit : {false, true})
            for (bool shadows : {false, true})
                for (int lamps : {0, 1, 3, 8})
                    for (bool fog : {false, true})
                        for (bool textured : {false, true}) {
                            const SurfaceFeatures f{lit, shadows, lamps, fog, textured};
                            const engine::gl::SurfaceProgram* p = programs.Get(f);
                            ASSERT_TRUE(p && p->program.valid()) << f.Defines();
                            // GL gives an absent or unused uniform the location -1, so these two
                            // checks show that a variant has the lamp and shadow inputs exactly
                            // when it is lit and asks for them.
                            EXPECT_EQ(p->lightCount >= 0, lit && lamps > 0) << f.Defines();
                            EXPECT_EQ(p->shadowMatrix >= 0, lit && shadows) << f.Defines();
                            keys.insert(f.key());
                        }
        // Fewer programs than requests: asking again for a known key must not compile again.
        EXPECT_EQ(programs.compiled(), keys.size()) << "one program per distinct feature set";
        // That is 4 + 32 = 36. The 32 unlit requests fall into 4 programs of 8 requests each, as
        // their shadows and lamps don't count.
        EXPECT_EQ(keys.size(), 2u * 2u + 2u * 4u * 2u * 2u); // unlit: fog x texture; lit: all of them
    }
}

} // namespace
} // namespace render_test
