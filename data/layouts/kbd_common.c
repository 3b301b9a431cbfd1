/*
 * The parts every layout DLL of ours shares: the DLL entry point, the exported KbdLayerDescriptor,
 * and the tables that do not depend on the layout.
 */
#include "kbd_common.h"

/* The DLL has no C runtime; there is nothing to set up or tear down. */
int __stdcall velmora_kbd_entry(void *module, uint32_t reason, void *reserved) __asm__("velmora_kbd_entry");
int __stdcall velmora_kbd_entry(void *module, uint32_t reason, void *reserved)
{
    (void)module;
    (void)reason;
    (void)reserved;
    return 1;
}

/*
 * KbdLayerDescriptor() returns the address of the layout's KBDTABLES. It is written out by hand
 * because tools that read a layout DLL without running it find the tables by decoding the first
 * instruction, which must be `mov eax, imm32` (B8 + the absolute address, relocated by the loader).
 * In the 64-bit-pointer form the result is a 64-bit pointer, returned in EDX:EAX with EDX = 0.
 */
__attribute__((naked)) void KbdLayerDescriptor(void)
{
    __asm__(
        "movl $velmora_kbd_tables, %eax\n\t"
#ifdef VELMORA_KBD_PTR64
        "xorl %edx, %edx\n\t"
#endif
        "ret");
}

const VK_TO_BIT kbd_modifier_keys[] = {
    { VK_SHIFT, KBDSHIFT },
    { VK_CONTROL, KBDCTRL },
    { VK_MENU, KBDALT },
    { 0, 0 },
};

const VK_TO_WCHARS1 kbd_numpad_chars[] = {
    { VK_NUMPAD0, 0, { u'0' } },
    { VK_NUMPAD1, 0, { u'1' } },
    { VK_NUMPAD2, 0, { u'2' } },
    { VK_NUMPAD3, 0, { u'3' } },
    { VK_NUMPAD4, 0, { u'4' } },
    { VK_NUMPAD5, 0, { u'5' } },
    { VK_NUMPAD6, 0, { u'6' } },
    { VK_NUMPAD7, 0, { u'7' } },
    { VK_NUMPAD8, 0, { u'8' } },
    { VK_NUMPAD9, 0, { u'9' } },
    KBD_ROW_END,
};

/* Keys sent with the E0 prefix. */
const VSC_VK kbd_vsc_to_vk_e0[] = {
    { 0x10, VK_MEDIA_PREV_TRACK | KBDEXT },
    { 0x19, VK_MEDIA_NEXT_TRACK | KBDEXT },
    { 0x1D, VK_RCONTROL | KBDEXT },
    { 0x20, VK_VOLUME_MUTE | KBDEXT },
    { 0x21, VK_LAUNCH_APP2 | KBDEXT },
    { 0x22, VK_MEDIA_PLAY_PAUSE | KBDEXT },
    { 0x24, VK_MEDIA_STOP | KBDEXT },
    { 0x2E, VK_VOLUME_DOWN | KBDEXT },
    { 0x30, VK_VOLUME_UP | KBDEXT },
    { 0x32, VK_BROWSER_HOME | KBDEXT },
    { 0x35, VK_DIVIDE | KBDEXT },
    { 0x37, VK_SNAPSHOT | KBDEXT },
    { 0x38, VK_RMENU | KBDEXT },
    { 0x47, VK_HOME | KBDEXT },
    { 0x48, VK_UP | KBDEXT },
    { 0x49, VK_PRIOR | KBDEXT },
    { 0x4B, VK_LEFT | KBDEXT },
    { 0x4D, VK_RIGHT | KBDEXT },
    { 0x4F, VK_END | KBDEXT },
    { 0x50, VK_DOWN | KBDEXT },
    { 0x51, VK_NEXT | KBDEXT },
    { 0x52, VK_INSERT | KBDEXT },
    { 0x53, VK_DELETE | KBDEXT },
    { 0x5B, VK_LWIN | KBDEXT },
    { 0x5C, VK_RWIN | KBDEXT },
    { 0x5D, VK_APPS | KBDEXT },
    { 0x5F, VK_SLEEP | KBDEXT },
    { 0x65, VK_BROWSER_SEARCH | KBDEXT },
    { 0x66, VK_BROWSER_FAVORITES | KBDEXT },
    { 0x67, VK_BROWSER_REFRESH | KBDEXT },
    { 0x68, VK_BROWSER_STOP | KBDEXT },
    { 0x69, VK_BROWSER_FORWARD | KBDEXT },
    { 0x6A, VK_BROWSER_BACK | KBDEXT },
    { 0x6B, VK_LAUNCH_APP1 | KBDEXT },
    { 0x6C, VK_LAUNCH_MAIL | KBDEXT },
    { 0x6D, VK_LAUNCH_MEDIA_SELECT | KBDEXT },
    { 0x1C, VK_RETURN | KBDEXT },
    { 0x46, VK_CANCEL | KBDEXT },
    { 0, 0 },
};

/* Keys sent with the E1 prefix: only Pause. */
const VSC_VK kbd_vsc_to_vk_e1[] = {
    { 0x1D, VK_PAUSE },
    { 0, 0 },
};

const VSC_LPWSTR kbd_key_names[] = {
    { 0x01, KBD_REF(u"Esc") },
    { 0x0E, KBD_REF(u"Backspace") },
    { 0x0F, KBD_REF(u"Tab") },
    { 0x1C, KBD_REF(u"Enter") },
    { 0x1D, KBD_REF(u"Ctrl") },
    { 0x2A, KBD_REF(u"Shift") },
    { 0x36, KBD_REF(u"Right Shift") },
    { 0x37, KBD_REF(u"Num *") },
    { 0x38, KBD_REF(u"Alt") },
    { 0x39, KBD_REF(u"Space") },
    { 0x3A, KBD_REF(u"Caps Lock") },
    { 0x3B, KBD_REF(u"F1") },
    { 0x3C, KBD_REF(u"F2") },
    { 0x3D, KBD_REF(u"F3") },
    { 0x3E, KBD_REF(u"F4") },
    { 0x3F, KBD_REF(u"F5") },
    { 0x40, KBD_REF(u"F6") },
    { 0x41, KBD_REF(u"F7") },
    { 0x42, KBD_REF(u"F8") },
    { 0x43, KBD_REF(u"F9") },
    { 0x44, KBD_REF(u"F10") },
    { 0x45, KBD_REF(u"Pause") },
    { 0x46, KBD_REF(u"Scroll Lock") },
    { 0x47, KBD_REF(u"Num 7") },
    { 0x48, KBD_REF(u"Num 8") },
    { 0x49, KBD_REF(u"Num 9") },
    { 0x4A, KBD_REF(u"Num -") },
    { 0x4B, KBD_REF(u"Num 4") },
    { 0x4C, KBD_REF(u"Num 5") },
    { 0x4D, KBD_REF(u"Num 6") },
    { 0x4E, KBD_REF(u"Num +") },
    { 0x4F, KBD_REF(u"Num 1") },
    { 0x50, KBD_REF(u"Num 2") },
    { 0x51, KBD_REF(u"Num 3") },
    { 0x52, KBD_REF(u"Num 0") },
    { 0x53, KBD_REF(u"Num Del") },
    { 0x54, KBD_REF(u"Sys Req") },
    { 0x57, KBD_REF(u"F11") },
    { 0x58, KBD_REF(u"F12") },
    { 0x7C, KBD_REF(u"F13") },
    { 0x7D, KBD_REF(u"F14") },
    { 0x7E, KBD_REF(u"F15") },
    { 0x7F, KBD_REF(u"F16") },
    { 0, KBD_NULL },
};

const VSC_LPWSTR kbd_key_names_ext[] = {
    { 0x1C, KBD_REF(u"Num Enter") },
    { 0x1D, KBD_REF(u"Right Ctrl") },
    { 0x35, KBD_REF(u"Num /") },
    { 0x37, KBD_REF(u"Prnt Scrn") },
    { 0x38, KBD_REF(u"Right Alt") },
    { 0x45, KBD_REF(u"Num Lock") },
    { 0x46, KBD_REF(u"Break") },
    { 0x47, KBD_REF(u"Home") },
    { 0x48, KBD_REF(u"Up") },
    { 0x49, KBD_REF(u"Page Up") },
    { 0x4B, KBD_REF(u"Left") },
    { 0x4D, KBD_REF(u"Right") },
    { 0x4F, KBD_REF(u"End") },
    { 0x50, KBD_REF(u"Down") },
    { 0x51, KBD_REF(u"Page Down") },
    { 0x52, KBD_REF(u"Insert") },
    { 0x53, KBD_REF(u"Delete") },
    { 0x5B, KBD_REF(u"Left Windows") },
    { 0x5C, KBD_REF(u"Right Windows") },
    { 0x5D, KBD_REF(u"Application") },
    { 0, KBD_NULL },
};
