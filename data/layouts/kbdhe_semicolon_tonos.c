/*
 * Greek with a tonos dead key that carries ";" (test only, no KLID): the keys and compositions of
 * kbdhe.dll, but the dead key on the ; key has ";" as its own character (so ";" then a vowel
 * composes ά έ ή ...), and the plain keys, among them Q with its own ";", are listed before it.
 * Independently made Greek layouts are built this way: two keys carry ";", and only the dead one
 * composes.
 */
#define KBDHE_TONOS u';'
#define KBDHE_TONOS_NAME u";Tonos"
#define KBDHE_PLAIN_KEYS_FIRST 1
#include "kbdhe.c"
