/*
 * Starts GDI+ for the object's lifetime; a failed startup leaves the token zero, so started() is
 * false and no shutdown follows.
 */
#include "windows/gdiplus_session.h"

#include <objidl.h>
#include <gdiplus.h>

namespace switcher {

gdiplus_session::gdiplus_session() noexcept {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

gdiplus_session::~gdiplus_session() {
    if (token_ != 0) Gdiplus::GdiplusShutdown(token_);
}

}  // namespace switcher
