// Charts whose numbers were damaged (found by the paint fuzzer) so that a
// dotted or dashed outline of a huge ellipse, arc or text frame runs far
// beyond the window: opening and painting them at every zoom level costs
// what shows, not the whole outline.
#include "platform/dialog/message_box.h"
#include "render/render.h"
#include "shell/shell.h"
#include "tests/files/files_fixture.h"
#include "tests/support/peak_memory.h"

#include <string>

namespace filetest {
namespace {

// The name goes into the chart's file name and so into the failure messages; the bytes are kept as
// hex text and turned back by Bytes.
struct Finding {
    const char* name;
    const char* hex;  // the file's bytes
};

const Finding kFindings[] = {
    {"18405d97",
     "434852543100090000000300000000000000000000000000000000000000ec000000000000000000030007000900032c"
     "0c0a100500050000742d6578740000020100001400050003000500faff640d0b0500547903000c0a100500050000742d"
     "65787400000201007800"},
    {"0e91f1c7",
     "434852543100090000000300000000000000000000000000000000000000ec000000000000000004ffff560af700a300"
     "0c0a1012000000ffff6f2d6578740000020100001400050003000500faff640d0b050054797065203000000000010000"
     "140d006f6c6420626f7800"},
    {"f5c33441",
     "43485254310009000000030000000000000000d300000000000000000000ec00706f73747363726970742d696e666f00"
     "0c0a10051d000000006f2d6578740000020100001400050003000500faff640d0b050054797025203200000000010000"
     "1400006f6c6420626f7800"},
    {"89d32017",
     "43485254310009000000030000000000000000d300000000000000000000ec00000000000000010061b00000122603fa"
     "0c0a1005000500007405000300787400020000280114000500035d30000000000100001400006f6cff640d0b05005479"
     "7065203100000000010000ecfff96f6c640d626f7800"},
    {"c74a9062",
     "43485254310009000000030000000000000000d300000000000000000000ec00000000000000602000463af209000300"
     "0c0a1005000500007405000300787400020000000114000500035d31000000000100001400006f6cff640d0b05005479"
     "70652031000000000100001400006fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"
     "ffffffffffffffffffffff6c6420626f7800"},
    // A damaged page-boundary count (258, once drawn 258 times over), under
    // a fuzzing process whose memory had grown with the sanitizer's
    // quarantine.
    {"oomb5a2",
     "4348525433003000000008004850204c617365724a657420536572696573204949000000000000000000000000000000"
     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000004c5054"
     "313a0000000000000000000000000000000000000000000000000000485050434c000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
     "00000000000000000000000000000000000000000000000000000000000002020131436f757269657200000000000000"
     "000000000000000000000000000000000000280012000000000090015e01000000000012546d7320526d6e0000000000"
     "000000000000000000000000000000000000000007000e000b0f020103150148100102001602290f0403051700670e01"
     "04021801830f06000019000505a510091a02aa0f0101011e012003e6fb09000200000001000100010000000000000000"
     "0037000000000000000000000000000000000000000000000000000000000000000000000000000000000000fcff0200"
     "0400feff0a0a1000000000000000000100000001000014001000f8ff1800f4ff460b101400f6ff000000000001000000"
     "01000014001000f8f0ff0800280c5479701065200000003100000001000014000000feff0000f8ff640d0b0000feff00"
     "000000ff0000f80100001400060016000e001200820e0f0a00140000000000110000000200001400deffe4ffe65bffe0"
     "ffa01010e2ffe2ff000000002600000001000014001a00200022001c00aa11101e001e00000000002b0000000102031a"
     "01005374617274005965733f0d0a4e6f0000736f66740d0d0a627265616b20616e6420e974e9004469736b0054617065"
     "00"},
};

// Takes two hex digits for each byte, so "ec" becomes 236 stored in a char. The loop ends when
// either digit of a pair is the terminator: an odd last digit is dropped, and an empty string
// gives no bytes. A pair that does not start with a hex digit makes std::stoi throw.
std::string Bytes(const char* hex) {
    std::string out;
    for (const char* p = hex; p[0] && p[1]; p += 2)
        out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
    return out;
}

// Each chart is written to disk, opened through the dialog and painted at twelve zoom steps, with
// the memory peak taken for each paint separately. Six charts make 72 measured repaints, so one
// expensive level cannot hide behind cheaper ones.
TEST_F(FilesTest, HugeStyledOutlinesOfDamagedChartsPaintAtTheCostOfWhatShows) {
    // The damaged numbers bring diagnostics of their own, as many as there
    // are paints: each is dismissed as its first button.
    platform::SetMessageBoxHandler([](const platform::MessageBoxRecord& record) {
        // The mask leaves the set of buttons and drops the icon and default-button bits. Cancel is
        // the answer where the box has one, Abort or No in the two sets without it, and OK for the
        // rest, so no box holds up the run.
        switch (record.type & MB_TYPEMASK) {
            case MB_OKCANCEL:
            case MB_YESNOCANCEL:
            case MB_RETRYCANCEL: return IDCANCEL;
            case MB_ABORTRETRYIGNORE: return IDABORT;
            case MB_YESNO: return IDNO;
            default: return IDOK;
        }
    });
    double mb = 0;
    for (const Finding& f : kFindings) {
        // Seven characters after the F keep the name in 8.3 form: "18405d97" becomes F18405d9.FLO.
        // The findings must differ within their first seven characters, or one file would
        // overwrite another.
        const std::string name = std::string("F") + std::string(f.name).substr(0, 7) + ".FLO";
        WriteFile(name, Bytes(f.hex));
        dialogs.On("OPENBOX").SetText(IDC_OPENNAME, name.c_str()).Click(IDOK);
        // The steps run inside run.Run(), after this loop has ended, so the name is captured by
        // value; a reference to it would dangle by then.
        run.Then([&, name] {
            // The previous chart's step ends zoomed in, so the zoom is brought down before the
            // next chart is opened.
            for (int guard = 0; guard < 12; ++guard) Command(IDM_ZOOMOUT);
            Command(IDM_OPEN);
            // A failed ASSERT leaves this step only; the steps for the other charts still run.
            ASSERT_EQ(Title(), "Orvane - " + name);
            // From the smallest level to the largest, painting each.
            for (int level = 0; level < 12; ++level) {
                // UpdateWindow paints before it returns, which keeps the whole repaint inside the
                // measured call.
                const double used = testsupport::PeakGrowthMb([] {
                    InvalidateRect(Main(), NULL, TRUE);
                    UpdateWindow(Main());
                });
                SCOPED_TRACE(name + " at level " + std::to_string(FontNumber));
                // The bound holds for one repaint. Dashes generated for the entire outline, and
                // not just for the part in the window, would show up here as memory. A negative
                // reading is not checked.
                if (used >= 0) { EXPECT_LT(used, 8.0) << "MB at the peak of one repaint"; }
                mb = std::max(mb, used);
                // Zooming comes after the measurement, so the first paint measured is the one at
                // the starting level.
                Command(IDM_ZOOMIN);
            }
        });
    }
    run.Run();
    if (mb < 0) GTEST_SKIP() << "the peak memory of a process cannot be read here";
}

}  // namespace
}  // namespace filetest
