// The input-remapping service answers axis queries when present.
#include "PackagesFixture.h"
#include "platform/packages/InputRemapping.h"

namespace sg {
namespace {

using InputRemappingTest = PackagesTest;

TEST_F(InputRemappingTest, AxesComeFromTheServiceOnlyWhenPresent) {
    // A remapped name is used when the service exists, is marked present and has an entry for the
    // axis. If one of these is lacking, the query falls back to the plain axis.
    struct Case {
        const char* label;
        bool create;
        bool present;
        bool mapped;
        float expected;  // "Horizontal" reads 1, "Pad X" reads -1
    };
    const Case cases[] = {
        {"no service", false, false, false, 1},
        {"service not present", true, false, true, 1},
        {"present, name not remapped", true, true, false, 1},
        {"present, name remapped", true, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        World w;
        w.input().SetAxis("Horizontal", 1);
        w.input().SetAxis("Pad X", -1);
        // Thirty steps are half a second, enough for both axes to settle within the 1e-4 tolerance
        // used below.
        for (int i = 0; i < 30; ++i) w.Step(kDt);  // axes ease toward their targets
        if (c.create) {
            // Asking the world for the service creates it, which is why the first case must skip
            // this block to test a world without one.
            auto& remap = w.Service<InputRemapping>();
            remap.present = c.present;
            if (c.mapped) remap.axisNames["Horizontal"] = "Pad X";
        }
        EXPECT_EQ(InputRemap::IsPresent(), c.present);
        EXPECT_NEAR(InputRemap::GetAxis("Horizontal"), c.expected, 1e-4f);
    }
}

}  // namespace
}  // namespace sg
