/*
 * Holds one table of interface texts per language and picks a table either from the program's
 * language value or from a Windows language identifier. The tables live at namespace scope, so the
 * references strings_for returns stay valid for the whole run and callers may keep them. Each
 * table fills the fields of ui_strings by position, so adding or moving a field means editing all
 * four tables in step. A table with too few entries would leave its last pointers null.
 */
#include "ui/ui_strings.h"

namespace switcher {

namespace {

// Entry n fills the n-th field of ui_strings; here the gesture lines keep the Shift key names
// untranslated, while the German and Greek tables translate them.
const ui_strings russian{
    "Velmora Switcher",
    "Автопереключение",
    "Single Shift",
    "Help",
    "Double Shift — переключить слово или выделение",
    "Single Shift — поменять раскладку клавиатуры",
    "Left Shift + Right Shift — вкл./выключить автоматическое переключение",
    "о программе",
    "Закрыть",
    "Версия и обновления",
    "Устанавливая и используя программу, вы принимаете условия ",
    "лицензионного соглашения",
    ".",
    "Написать разработчикам",
    "Автопереключение ",
    "включено",
    "отключено",
    " нажатием",
    "Left Shift + Right Shift.",
    "Velmora Switcher",
    "Теперь вы можете переключать раскладку в системе коротким нажатием Shift – ",
    "SingleShift",
    ". Это дополнительная опция к системной комбинации клавиш. Вы можете принять ее или отказаться.",
    "ВКЛЮЧИТЬ",
    "ОТКЛЮЧИТЬ",
    "Обновление Velmora Switcher!",
    "Доступна новая версия Velmora Switcher",
    "В ней содержатся важные исправления и улучшения, внесенные на основе наших исследований и замечаний "
    "пользователей!",
    "УСТАНОВИТЬ",
    "ПРОПУСТИТЬ ВЕРСИЮ",
};

// English is what both functions below return for anything they do not match, so this table must
// stay complete.
const ui_strings english{
    "Velmora Switcher",
    "Auto-switching",
    "Single Shift",
    "Help",
    "Double Shift — convert the word or the selection",
    "Single Shift — change the keyboard layout",
    "Left Shift + Right Shift — turn automatic switching on or off",
    "about",
    "Close",
    "Version and updates",
    "By installing and using the program you accept the ",
    "licence agreement",
    ".",
    "Write to the developers",
    "Auto-switching ",
    "turned on",
    "turned off",
    " with",
    "Left Shift + Right Shift.",
    "Velmora Switcher",
    "You can now switch the layout with a short press of Shift – ",
    "SingleShift",
    ". It comes in addition to the system's key combination. You can accept it or decline.",
    "TURN ON",
    "TURN OFF",
    "Velmora Switcher update!",
    "A new version of Velmora Switcher is available",
    "It brings important fixes and improvements based on our research and on what users told us!",
    "INSTALL",
    "SKIP THIS VERSION",
};

const ui_strings german{
    "Velmora Switcher",
    "Automatisches Umschalten",
    "Single Shift",
    "Hilfe",
    "Doppeltes Shift — Wort oder Auswahl umwandeln",
    "Einfaches Shift — Tastaturlayout wechseln",
    "Shift links + Shift rechts — automatisches Umschalten ein/aus",
    "Über das Programm",
    "Schließen",
    "Version und Updates",
    "Mit der Installation und Nutzung des Programms akzeptieren Sie die ",
    "Lizenzvereinbarung",
    ".",
    "An die Entwickler schreiben",
    "Automatisches Umschalten ",
    "eingeschaltet",
    "ausgeschaltet",
    " mit",
    "Shift links + Shift rechts.",
    "Velmora Switcher",
    "Sie können das Layout jetzt mit einem kurzen Druck auf Shift wechseln – ",
    "SingleShift",
    ". Das ergänzt die Tastenkombination des Systems. Sie können es annehmen oder ablehnen.",
    "EINSCHALTEN",
    "AUSSCHALTEN",
    "Velmora Switcher Update!",
    "Eine neue Version von Velmora Switcher ist verfügbar",
    "Sie enthält wichtige Korrekturen und Verbesserungen aus unserer Forschung und den Hinweisen der Nutzer!",
    "INSTALLIEREN",
    "VERSION ÜBERSPRINGEN",
};

const ui_strings greek{
    "Velmora Switcher",
    "Αυτόματη εναλλαγή",
    "Single Shift",
    "Βοήθεια",
    "Διπλό Shift — μετατροπή της λέξης ή της επιλογής",
    "Μονό Shift — αλλαγή διάταξης πληκτρολογίου",
    "Αριστερό Shift + Δεξί Shift — ενεργοποίηση/απενεργοποίηση αυτόματης εναλλαγής",
    "σχετικά",
    "Κλείσιμο",
    "Έκδοση και ενημερώσεις",
    "Με την εγκατάσταση και τη χρήση του προγράμματος αποδέχεστε τη ",
    "σύμβαση άδειας χρήσης",
    ".",
    "Γράψτε στους προγραμματιστές",
    "Αυτόματη εναλλαγή ",
    "ενεργή",
    "ανενεργή",
    " με",
    "Αριστερό Shift + Δεξί Shift.",
    "Velmora Switcher",
    "Μπορείτε πλέον να αλλάζετε διάταξη με ένα σύντομο πάτημα του Shift – ",
    "SingleShift",
    ". Συμπληρώνει τον συνδυασμό πλήκτρων του συστήματος. Μπορείτε να το δεχτείτε ή να το αρνηθείτε.",
    "ΕΝΕΡΓΟΠΟΙΗΣΗ",
    "ΑΠΕΝΕΡΓΟΠΟΙΗΣΗ",
    "Ενημέρωση του Velmora Switcher!",
    "Υπάρχει νέα έκδοση του Velmora Switcher",
    "Περιέχει σημαντικές διορθώσεις και βελτιώσεις από την έρευνά μας και τις παρατηρήσεις των χρηστών!",
    "ΕΓΚΑΤΑΣΤΑΣΗ",
    "ΠΑΡΑΛΕΙΨΗ ΕΚΔΟΣΗΣ",
};

}  // namespace

// Returns one of the four static tables by reference. The default branch also catches a value
// outside the four named ones, so any input yields English rather than falling off the end of the
// switch.
const ui_strings& strings_for(ui_language language) noexcept {
    switch (language) {
        case ui_language::russian:
            return russian;
        case ui_language::german:
            return german;
        case ui_language::greek:
            return greek;
        case ui_language::english:
        default:
            return english;
    }
}

// Masking keeps only the primary language, so every regional variant of a listed language maps the
// same way. Example: 0x0419 masks to 0x19, which the case below returns as Russian; 0x0C07 masks
// to 0x07 and returns German; 0x0409 masks to 0x09, which no case lists, so it falls to English.
ui_language ui_language_for(std::uint16_t language_id) noexcept {
    // Primary language identifiers of winnt.h.
    switch (language_id & 0x3FFu) {
        case 0x19:  // Russian
        case 0x22:  // Ukrainian
        case 0x23:  // Belarusian
            return ui_language::russian;
        case 0x07:
            return ui_language::german;
        case 0x08:
            return ui_language::greek;
        default:
            return ui_language::english;
    }
}

}  // namespace switcher
