/*
 * Builds the text of a starting assignment file in the form ReadAccountAssignment reads: header
 * settings first, then the named accounts, then the named money accounts. Names come from the
 * master data in code page 437 and go out as UTF-8 comments behind their lines. Numbers are filled
 * in for transit and at most two money accounts; the rest stays unassigned until the user adds it.
 */
#include "export/assignment_template.h"

#include "export/export_booking.h"
#include "platform/cp437.h"
#include "store/setting_lines.h"

namespace exports {

namespace {

struct ChartNumbers {
    const char *cash, *bank, *transit;
};

// A line and its comment, the comment in one column where the line allows.
std::string WithComment(const std::string& line, const std::string& comment) {
    std::string out = line;
    // "konto 5" has 7 characters and gets 17 blanks; a line longer than 24 pushes its comment to
    // the right.
    if (out.size() < 24) out.append(24 - out.size(), ' ');
    return out + " # " + comment + "\n";
}

bool IsCashBox(const Text& name) {
    return name.size() >= 5 && store::IsKeyword(name.substr(0, 5), "kasse");
}

}  // namespace

std::string AssignmentTemplate(const store::MasterDataRecord& master, const std::string& chart) {
    // A chart other than "SKR04" gets the SKR03 numbers.
    ChartNumbers numbers = chart == "SKR04" ? ChartNumbers{"1600", "1800", "1460"}
                                            : ChartNumbers{"1000", "1200", "1360"};
    std::string out =
        "# FINORAK.KTO: die Konten der Bücher im Kontenrahmen des Steuerberaters,\n"
        "# siehe finorak-konten(5). Tragen Sie hinter jedem \"konto\" die Nummer\n"
        "# des Kontenrahmens ein; für finorak-export --format datev auch die\n"
        "# Berater- und die Mandantennummer.\n\n";
    out += "kontenrahmen " + chart + "\n";
    // Commented out, so that the example number is not taken for a real one.
    out += WithComment("# berater 1001", "Beraternummer (vom Steuerberater)");
    out += WithComment("# mandant 1", "Mandantennummer (vom Steuerberater)");
    // Stands before the numbers, because each is checked against the length read so far.
    out += "kontolaenge 4\n";
    out += WithComment(std::string("transit ") + numbers.transit, "Geldtransit");
    out += WithComment("# schluessel 16 5", "weitere MWSt.-Sätze: DATEV-Steuerschlüssel");
    out += "\n# Einnahmen- und Ausgabenkonten (mit \"euer ZEILE\" die Zeile der Anlage EÜR)\n";
    // Starts at 1, since the neutral account 0 is booked through transit.
    for (int account = 1; account < store::kAccountCount; ++account) {
        Text name = AccountNameOf(master, account);
        if (!name.empty())
            out += WithComment("konto " + std::to_string(account), platform::Cp437ToUtf8(name));
    }
    out += "\n# Geldkonten\n";
    bool cashGiven = false, bankGiven = false;
    for (int m = 1; m <= store::kMoneyAccountCount; ++m) {
        Text name = MoneyAccountNameOf(master, m);
        if (name.empty()) continue;
        // Money accounts "Kasse", "Bank" and "Sparkasse", in this order, get the cash number, the
        // bank number and none.
        std::string line = "geldkonto " + std::to_string(m);
        // One number for one money account only: two would merge in the batch.
        if (IsCashBox(name) && !cashGiven) {
            line += std::string(" ") + numbers.cash;
            cashGiven = true;
        } else if (!IsCashBox(name) && !bankGiven) {
            line += std::string(" ") + numbers.bank;
            bankGiven = true;
        }
        out += WithComment(line, platform::Cp437ToUtf8(name));
    }
    return out;
}

}  // namespace exports
