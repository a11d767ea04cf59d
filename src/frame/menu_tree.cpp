#include "frame/menu_tree.h"

#include "platform/text.h"

namespace frame {

const ui::MenuTextTable MenuTree = {
    {{}, " Information ", " Stammdaten ", " Buchungen ", " Auswertung ", " Sonstiges ", " Ende "},
    {
        {},
        {{},
         "FINORAK-Info",
         "Bedienungshinweise",
         "Handbuch drucken",
         "Gründer-Handbuch"_cp,
         "BWL-Handbuch",
         "#"},
        {{},
         "Allgemeine Stammdaten",
         "Einnahmekonten  1..30",
         "Einnahmekonten 31..60",
         "Ausgabekonten 61..90",
         "Ausgabekonten 91..120",
         "Geldbestandkonten",
         "Buchungstexte",
         "#"},
        {{}, "Neue Buchungen", "Buchung ändern"_cp, "Fehler suchen", "#"},
        {{},
         "Geld-Einnahmen",
         "Geld-Ausgaben",
         "Gesamtergebnis",
         "Einnahmen/Ausgaben/Gesamt",
         "Einzelnes E/A-Konto",
         "Summen der E/A-Konten",
         "Bankkonten",
         "Auswertungszeitraum",
         "Ausgabegerät festlegen"_cp,
         "#"},
        {{}, "Buchungen Suchen", "Sortieren (Datum)", "#"},
        {{}, "DOS", "Ende", "#"},
    },
};

}  // namespace frame
