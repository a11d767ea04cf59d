#include "utilities/help_screens.h"

#include <span>
#include <string_view>

#include "platform/terminal/console.h"
#include "platform/text.h"
#include "ui/prompts.h"
#include "ui/windows.h"
#include "utilities/print_text_file.h"

namespace utilities {

namespace {

void OpenFullScreenWindow(std::string_view title) {
    ui::OpenWindow(1, 1, 80, 25, 1, 10, title, 0x70);
}

void WriteLines(std::span<const std::string_view> lines) {
    for (std::string_view line : lines) platform::WriteLn(line);
}

constexpr std::string_view kFinorakHandbook[] = {
    " Im FINORAK-Handbuch können Sie nachlesen, wie"_cp,
    " -  das Programm bedient wird",
    " -  Sie die Stammdaten an Ihre betrieblichen Verhältnisse anpassen"_cp,
    " -  Sie Zeit und Geld bei der Buchführung einsparen"_cp,
    " -  Sie allgemeine Einnahmen und Ausgaben korrekt buchen",
    " -  Sie Anschaffungen und Abschreibungen korrekt buchen",
    " -  die Umsatzsteuer richtig gebucht wird"};
constexpr std::string_view kFounderHandbook[] = {
    " Das Handbuch für Existenzgründer gibt Ihnen wichtige Tips, die Ihnen"_cp,
    " vor, während und nach der Gründung eines Betriebes weiterhelfen"_cp, " können."_cp};
constexpr std::string_view kBusinessHandbook[] = {
    " Das BWL-Handbuch richtet sich an Personen ohne kaufmännische Ausbildung,"_cp,
    " die sich als Einzelunternehmer selbständig machen."_cp,
    " Neben praktischen Tips zur Anmeldung eines Gewerbes und zum Ausfüllen"_cp,
    " des Fragebogens, den das Finanzamt neu gegründeten Betrieben zusendet,"_cp,
    " erklärt es Begriffe wie"_cp,
    " -  Umsatzsteuer (Mehrwertsteuer, Vorsteuer) und",
    " -  Abschreibung (Absetzung für Abnutzung)"_cp,
    " an praktischen Beispielen."};

struct HandbookScreen {
    std::string_view title;
    std::string_view file;
    std::span<const std::string_view> description;
};

constexpr HandbookScreen kHandbookScreens[] = {
    {" FINORAK-Handbuch ", "FINORAK.TXT", kFinorakHandbook},
    {" Handbuch für Existenzgründer "_cp, "VWL.TXT", kFounderHandbook},
    {" Handbuch: BWL_Grundwissen ", "BWL.TXT", kBusinessHandbook},
};

}  // namespace

void ShowProgramInfo() {
    OpenFullScreenWindow(" FINORAK-Programminfo ");
    constexpr std::string_view kInfo[] = {
        "",
        " FINORAK ist ein Buchführungsprogramm für kleinere Betriebe."_cp,
        "",
        " Dieses Programm dient zur Einnahme-/Überschußbuchhaltung gemäß"_cp,
        " Einkommenssteuergesetz §4(3) sowie der Abgabenordnung."_cp,
        " Es erfüllt die dort festgelegten Anforderungen an eine ordnungsgemäße"_cp,
        " Buchführung."_cp,
        "",
        " Dieses Programm  s o l l t e n  Sie jedoch  n i c h t  verwenden, wenn",
        " -  das Finanzamt von Ihnen eine doppelte Buchführung verlangt,"_cp,
        " -  Ihr Betrieb im Handelsregister eingetragen ist oder",
        " -  es sich um eine Aktiengesellschaft, GmbH oder KG handelt.",
        "",
        " Das Programm eignet sich für Betriebe aller Branchen, für Gesellschaften"_cp,
        " bürgerlichen Rechts, für Vereine und für private Haushaltsbücher."_cp,
        "",
        " Buchhalterische Kenntnisse sind nicht erforderlich. Die Ausdrucke können"_cp,
        " Sie Ihrem Steuerberater für den Jahresabschluß übergeben, oder Sie"_cp,
        " erstellen den Abschluß mit etwas Grundwissen selbst."_cp,
        "",
    };
    WriteLines(kInfo);
    platform::Write(" Nähere Informationen finden Sie im ausdruckbaren Handbuch."_cp);
    ui::WaitForAnyKey();
    ui::CloseWindow();
}

void ShowOperatingHints() {
    OpenFullScreenWindow(" Bedienungshinweise ");
    constexpr std::string_view kHints[] = {
        "",
        " Hinweise zu Stammdaten:",
        " - Der Drucker muß mindestens 96 Zeichen pro Zeile drucken können."_cp,
        " - Die Steuerzeichen für den Drucker werden als dreistellige Dezimalzahlen"_cp,
        "   eingegeben und durch \"/\" getrennt.",
        " - Beispiele für Ausgabekonten: Wareneinkauf, Porto, Kfz-Kosten, Reisekosten"_cp,
        " - Beispiele für Einnahmekonten: Verkaufserlöse, Sonstige Einnahmen"_cp,
        "",
        " Bei Buchungen bitte beachten:",
        " - Bei Einnahmen sind nur die beiden in den Stammdaten festgelegten",
        "   Umsatzsteuersätze zulässig."_cp,
        " - Eine Buchung mit Bruttobetrag=0 wird gelöscht."_cp,
        " - Die Angabe eines Geldbestandkontos in einer Buchung ist freiwillig."_cp,
        " - Das E/A-Konto 0 (neutrales Konto oder Geldtransit) ändert den Bestand"_cp,
        "   des angegebenen Geldbestandkontos ohne Einnahme oder Ausgabe. Beispiel:",
        "   Überweisung vom privaten Girokonto auf ein eigenes Geschäftskonto wird"_cp,
        "   als Einnahme auf Konto 0 an Geldbestandkonto x gebucht.",
        "",
        " Bei Auswertung der Bestandskonten bitte beachten:",
        " - Die Buchungen müssen sortiert vorliegen, damit das Programm jedem Datum"_cp,
        "   den richtigen Bestand zuordnen kann.",
        " - Buchungen ggf. vor dem Aufrufen der Funktion sortieren!",
    };
    WriteLines(kHints);
    ui::WaitForAnyKey();
    ui::CloseWindow();
}

void ShowHandbookScreen(int which) {
    if (which < 0 || which > 2) return;
    const HandbookScreen& screen = kHandbookScreens[which];
    OpenFullScreenWindow(screen.title);
    platform::WriteLn();
    WriteLines(screen.description);
    OfferPrint(screen.file);
}

}  // namespace utilities
