#include "windows/tray_picture.h"

#include <algorithm>
#include <memory>

#include <objidl.h>
#include <gdiplus.h>

namespace switcher {

namespace {

// Windows 10 knows a DPI per window; older systems have one for the whole session. Looked up at
// run time, so the program still starts on Windows 7.
using get_dpi_for_window_fn = UINT(WINAPI*)(HWND);
using get_system_metrics_for_dpi_fn = int(WINAPI*)(int, UINT);

template <typename Function>
Function user32_function(const char* name) noexcept {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

const Gdiplus::Color auto_on_colour(255, 249, 154, 28);
const Gdiplus::Color auto_off_colour(255, 196, 196, 196);
const Gdiplus::Color text_colour(255, 0, 0, 0);

// The first family the system has: the shell's own font, then its predecessor, then common
// sans-serif faces, then whatever GDI+ calls sans-serif. Null when the system has no font at all:
// the square is drawn without letters then.
std::unique_ptr<Gdiplus::FontFamily> label_family() {
    for (const wchar_t* name : {L"Segoe UI", L"Tahoma", L"Arial", L"DejaVu Sans"}) {
        auto family = std::make_unique<Gdiplus::FontFamily>(name);
        if (family->GetLastStatus() == Gdiplus::Ok) return family;
    }
    const Gdiplus::FontFamily* generic = Gdiplus::FontFamily::GenericSansSerif();
    if (generic == nullptr) return nullptr;
    return std::unique_ptr<Gdiplus::FontFamily>(generic->Clone());
}

void add_rounded_square(Gdiplus::GraphicsPath& path, float size) {
    // The 16-pixel resource rounds its corners by about three pixels: the same share at any size.
    const float diameter = std::max(2.0f, size * 0.375f);
    const float far_edge = size - diameter;
    path.AddArc(0.0f, 0.0f, diameter, diameter, 180.0f, 90.0f);
    path.AddArc(far_edge, 0.0f, diameter, diameter, 270.0f, 90.0f);
    path.AddArc(far_edge, far_edge, diameter, diameter, 0.0f, 90.0f);
    path.AddArc(0.0f, far_edge, diameter, diameter, 90.0f, 90.0f);
    path.CloseFigure();
}

// The largest bold font, in pixels, whose rendering of `label` fits the square with a small margin.
std::unique_ptr<Gdiplus::Font> fitting_font(Gdiplus::Graphics& graphics, const Gdiplus::FontFamily& family,
                                            const std::wstring& label, float size, const Gdiplus::StringFormat& format) {
    const float room = size * 0.96f;
    for (float em = size * 0.75f; em > 4.0f; em -= std::max(0.5f, size / 64.0f)) {
        auto font = std::make_unique<Gdiplus::Font>(&family, em, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
        Gdiplus::RectF bounds;
        graphics.MeasureString(label.c_str(), static_cast<INT>(label.size()), font.get(), Gdiplus::PointF(0.0f, 0.0f),
                               &format, &bounds);
        if (bounds.Width <= room && bounds.Height <= size * 1.2f) return font;
    }
    return std::make_unique<Gdiplus::Font>(&family, 4.0f, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
}

}  // namespace

int tray_icon_size(HWND window) noexcept {
    static const auto dpi_for_window = user32_function<get_dpi_for_window_fn>("GetDpiForWindow");
    static const auto metrics_for_dpi = user32_function<get_system_metrics_for_dpi_fn>("GetSystemMetricsForDpi");
    if (dpi_for_window != nullptr && metrics_for_dpi != nullptr && window != nullptr) {
        const UINT dpi = dpi_for_window(window);
        if (dpi != 0) {
            const int size = metrics_for_dpi(SM_CXSMICON, dpi);
            if (size > 0) return size;
        }
    }
    // A DPI-aware program gets the metric at the system DPI.
    const int size = GetSystemMetrics(SM_CXSMICON);
    return size > 0 ? size : 16;
}

sysutil::windows::unique_icon draw_tray_picture(const std::wstring& text, bool auto_enabled, int size) noexcept {
    try {
        if (size <= 0) return {};
        const std::wstring label = text.substr(0, 2);
        Gdiplus::Bitmap bitmap(size, size, PixelFormat32bppARGB);
        if (bitmap.GetLastStatus() != Gdiplus::Ok) return {};
        {
            Gdiplus::Graphics graphics(&bitmap);
            graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
            // Grey-scale smoothing: ClearType's coloured fringes look wrong on a transparent icon.
            graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);

            const auto extent = static_cast<float>(size);
            Gdiplus::GraphicsPath square;
            add_rounded_square(square, extent);
            Gdiplus::SolidBrush fill(auto_enabled ? auto_on_colour : auto_off_colour);
            graphics.FillPath(&fill, &square);

            if (!label.empty()) {
                Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
                format.SetAlignment(Gdiplus::StringAlignmentCenter);
                format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
                format.SetFormatFlags(format.GetFormatFlags() | Gdiplus::StringFormatFlagsNoWrap |
                                      Gdiplus::StringFormatFlagsNoClip);
                const auto family = label_family();
                if (family) {
                    const auto font = fitting_font(graphics, *family, label, extent, format);
                    Gdiplus::SolidBrush ink(text_colour);
                    graphics.DrawString(label.c_str(), static_cast<INT>(label.size()), font.get(),
                                        Gdiplus::RectF(0.0f, 0.0f, extent, extent), &format, &ink);
                }
            }
        }
        HICON icon = nullptr;
        if (bitmap.GetHICON(&icon) != Gdiplus::Ok) return {};
        return sysutil::windows::unique_icon(icon);
    } catch (...) {
        return {};
    }
}

}  // namespace switcher
