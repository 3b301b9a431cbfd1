/*
 * German (IBM) (KLID 00010407, kbdgr1.dll): the German QWERTZ layout of kbdgr.dll, but the accent
 * keys are no dead keys: the key left of 1 types ^ (Shift °) and the key right of ß types ´
 * (Shift `) at once, and nothing composes.
 */
#define KBDGR_NO_DEAD_KEYS 1
#include "kbdgr.c"
