/*
 * Reads a camt.053 bank statement with libxml2's streaming reader and hands booked entries one by
 * one to the caller's callback. ReadCamt sets up a Reading, the state shared by the parser
 * callbacks and the helpers, and ReadAll walks the stream: it checks the root, opens a statement
 * per Stmt and expands just the direct children of a statement into small trees. ReadEntry and
 * ReadStatementPart pick their values from those trees through Child, Path and Content. A false
 * from the callback ends the reading.
 */
#include "import/camt_reader.h"

#include <libxml/xmlreader.h>

#include <cstring>
#include <string_view>

#include "import/statement_amounts.h"

namespace import {

namespace {

constexpr std::string_view kCamtNamespace = "urn:iso:std:iso:20022:tech:xsd:camt.";
// What follows this in the namespace is the version: a namespace ending in camt.053.001.08 leaves
// "08", which CheckRoot turns into 8.
constexpr std::string_view kStatementKind = "053.001.";
constexpr const char* kNoDtd =
    "enthält eine Dokumenttyp-Definition (DTD) oder Entitäten; solche Dateien werden nicht "
    "gelesen";

// ---- the expanded parts of the tree ----

std::string_view LocalName(const xmlNode* node) {
    return node->name ? reinterpret_cast<const char*>(node->name) : "";
}

// Finds the first child element by local name, so the namespace prefix does not matter. A null
// node gives null, which lets callers chain lookups without testing each step.
const xmlNode* Child(const xmlNode* node, std::string_view name) {
    if (!node) return nullptr;
    for (const xmlNode* c = node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && LocalName(c) == name) return c;
    return nullptr;
}

// Goes down one level per name; once a step is missing, the rest stays null. Content turns that
// into an empty text, so callers see an absent element and an empty one alike.
const xmlNode* Path(const xmlNode* node, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) node = Child(node, name);
    return node;
}

std::string Trimmed(std::string text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The text inside an element, blanks and line breaks at both ends removed.
std::string Content(const xmlNode* node) {
    if (!node) return {};
    // Most elements hold one text: read it in place.
    const xmlNode* only = node->children;
    if (only && !only->next && only->type == XML_TEXT_NODE && only->content)
        return Trimmed(reinterpret_cast<const char*>(only->content));
    // Otherwise the text of all nodes below is joined. libxml2 allocates the result, so it is
    // copied and then released with xmlFree.
    xmlChar* content = xmlNodeGetContent(node);
    if (!content) return {};
    std::string text = reinterpret_cast<const char*>(content);
    xmlFree(content);
    return Trimmed(std::move(text));
}

std::string Attribute(const xmlNode* node, const char* name) {
    if (!node) return {};
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string text = reinterpret_cast<const char*>(value);
    xmlFree(value);
    return Trimmed(std::move(text));
}

// A date of the form YYYY-MM-DD, also at the start of a date with time.
bool ReadDate(std::string_view text, StatementDate& date) {
    // The length is tested before single characters are indexed. What follows the tenth character
    // is ignored, so "2024-03-15T10:00:00" gives 2024, 3 and 15.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return false;
    int value[3] = {0, 0, 0};
    const int start[3] = {0, 5, 8}, length[3] = {4, 2, 2};
    for (int part = 0; part < 3; ++part)
        for (int i = 0; i < length[part]; ++i) {
            char c = text[static_cast<std::size_t>(start[part] + i)];
            if (c < '0' || c > '9') return false;
            value[part] = value[part] * 10 + (c - '0');
        }
    if (value[1] < 1 || value[1] > 12 || value[2] < 1 || value[2] > 31) return false;
    date = {static_cast<std::int16_t>(value[0]), static_cast<std::int16_t>(value[1]),
            static_cast<std::int16_t>(value[2])};
    return true;
}

// The day of Dt or of DtTm below node.
bool DayOf(const xmlNode* node, StatementDate& date) {
    // DtTm is tried only when Dt is absent; a Dt that is present but unreadable makes the call
    // fail.
    const xmlNode* day = Child(node, "Dt");
    if (!day) day = Child(node, "DtTm");
    return day && ReadDate(Content(day), date);
}

// An amount element with its currency; the sign comes from the indicator.
bool AmountOf(const xmlNode* amount, std::int64_t& cents, std::string& currency) {
    currency = Attribute(amount, "Ccy");
    // A negative amount is refused because the direction is carried by CdtDbtInd alone. The 0
    // stands in place of a grouping character.
    return amount && ParseCents(Content(amount), '.', 0, cents) && cents >= 0;
}

// ---- the reading state ----

struct Reading {
    // These four point to the arguments of ReadCamt and are not owned. libxml2 gets the whole
    // Reading as the context of its callbacks.
    const ByteSource* source = nullptr;
    CamtResult* result = nullptr;
    const EntryTaker* take = nullptr;
    std::string* message = nullptr;
    std::string firstError;  // the parser's first complaint
    // Set when the source returns a negative count; ReadAll then gives up without adding a message
    // about broken XML.
    bool sourceFailed = false;
    int entryNumber = 0;  // within the current statement
    bool sawElement = false;
};

// Read callback for libxml2: the source's count is passed on unchanged, where 0 means the end of
// the input and a negative value an error.
int ReadBytes(void* context, char* buffer, int size) {
    auto* reading = static_cast<Reading*>(context);
    long done = (*reading->source)(buffer, static_cast<std::size_t>(size));
    if (done < 0) reading->sourceFailed = true;
    return static_cast<int>(done);
}

// The source belongs to the caller, so there is nothing to close when the reader is freed.
int CloseNothing(void*) { return 0; }

void NoteError(void* context, const char* text, xmlParserSeverities severity,
               xmlTextReaderLocatorPtr locator) {
    auto* reading = static_cast<Reading*>(context);
    if (severity != XML_PARSER_SEVERITY_ERROR && severity != XML_PARSER_SEVERITY_VALIDITY_ERROR)
        return;
    if (!reading->firstError.empty()) return;
    // The first error, with its line number, is kept for the message that ReadAll builds at the
    // end. Trimmed removes the line break that libxml2 puts at the end of its texts.
    reading->firstError = "Zeile " + std::to_string(xmlTextReaderLocatorLineNumber(locator)) +
                          ": " + Trimmed(text ? text : "");
}

// Returns false in every case, so callers can refuse and return in one statement. A message
// already present is kept, and ReadCamt does not clear it, so it must be empty at the call for a
// new reason to show.
bool Refuse(Reading& reading, const std::string& why) {
    if (reading.message->empty()) *reading.message = why;
    return false;
}

// The version of the statement from the root element's namespace.
bool CheckRoot(Reading& reading, xmlTextReaderPtr reader) {
    const xmlChar* uri = xmlTextReaderConstNamespaceUri(reader);
    std::string_view ns = uri ? reinterpret_cast<const char*>(uri) : "";
    const xmlChar* local = xmlTextReaderConstLocalName(reader);
    if (!local || std::strcmp(reinterpret_cast<const char*>(local), "Document") != 0 ||
        ns.substr(0, kCamtNamespace.size()) != kCamtNamespace)
        return Refuse(reading, "ist kein Kontoauszug im camt-Format (ISO 20022)");
    std::string_view kind = ns.substr(kCamtNamespace.size());
    // A namespace with "052.001.08" at this point is refused, and the message names its first
    // three characters as camt.052.
    if (kind.substr(0, kStatementKind.size()) != kStatementKind)
        return Refuse(reading, "ist kein Kontoauszug camt.053, sondern camt." +
                                   std::string(kind.substr(0, 3)));
    int version = 0;
    std::string_view digits = kind.substr(kStatementKind.size());
    for (char c : digits) {
        // The limit keeps a long run of digits from overflowing the int: version is at most 1000
        // before another digit is added, hence at most 10009 after it.
        if (c < '0' || c > '9' || version > 1000) return Refuse(reading, "unbekannte camt-Version");
        version = version * 10 + (c - '0');
    }
    if (digits.empty() || version < 2)
        return Refuse(reading, "unbekannte camt-Version camt.053.001." + std::string(digits));
    reading.result->version = version;
    return true;
}

void ReadBalance(const xmlNode* balance, CamtStatement& statement) {
    std::string code = Content(Path(balance, {"Tp", "CdOrPrtry", "Cd"}));
    StatementBalance* target = code == "OPBD" || code == "PRCD" ? &statement.opening
                               : code == "CLBD"                 ? &statement.closing
                                                                : nullptr;
    // An opening balance from OPBD replaces one from PRCD, but PRCD never replaces a known one.
    // OPBD therefore wins whichever of the two comes first in the file.
    if (!target || (code == "PRCD" && target->known)) return;
    // Filled in a local first, so that a balance without a readable amount or date leaves the
    // statement as it was.
    StatementBalance found;
    if (!AmountOf(Child(balance, "Amt"), found.cents, found.currency) ||
        !DayOf(Child(balance, "Dt"), found.date))
        return;
    // The amount itself has no sign: 12.50 with DBIT becomes -1250 cents.
    if (Content(Child(balance, "CdtDbtInd")) == "DBIT") found.cents = -found.cents;
    found.known = true;
    *target = found;
}

// The purpose lines of one transaction, joined by blanks.
std::string PurposeOf(const xmlNode* transaction) {
    std::string purpose;
    const xmlNode* remittance = Child(transaction, "RmtInf");
    if (!remittance) return purpose;
    for (const xmlNode* c = remittance->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && LocalName(c) == "Ustrd") {
            std::string line = Content(c);
            // Skipping empty lines keeps doubled blanks out of the joined text.
            if (line.empty()) continue;
            if (!purpose.empty()) purpose += ' ';
            purpose += line;
        }
    return purpose;
}

// The other party: who paid for money in, who was paid for money out.
void PartyOf(const xmlNode* transaction, bool income, StatementEntry& entry) {
    // The transaction may be null, for an entry without details; every lookup below then yields an
    // empty text and the entry's name and IBAN stay unchanged.
    const xmlNode* parties = Child(transaction, "RltdPties");
    const char* party = income ? "Dbtr" : "Cdtr";
    const char* account = income ? "DbtrAcct" : "CdtrAcct";
    const char* ultimate = income ? "UltmtDbtr" : "UltmtCdtr";
    const xmlNode* named = Child(parties, party);
    std::string name = Content(Child(named, "Nm"));
    // Later versions of the format wrap the party in a Pty element, so this is the second place to
    // look; the ultimate party comes last.
    if (name.empty()) name = Content(Path(named, {"Pty", "Nm"}));
    if (name.empty()) name = Content(Child(Child(parties, ultimate), "Nm"));
    if (!name.empty()) entry.name = name;
    std::string iban = Content(Path(parties, {account, "Id", "IBAN"}));
    if (!iban.empty()) entry.iban = iban;
}

// The amount of one transaction of a batch, false when it gives none.
bool TransactionAmount(const xmlNode* transaction, std::int64_t& cents, std::string& currency) {
    // The amount in the details is used only when there is no direct Amt. A direct Amt that cannot
    // be read makes the call fail.
    const xmlNode* amount = Child(transaction, "Amt");
    if (!amount) amount = Path(transaction, {"AmtDtls", "TxAmt", "Amt"});
    return amount && AmountOf(amount, cents, currency);
}

// Turns one Ntry into one booking or, for a batch, into one per transaction. It returns false
// after a refusal or when take returns false; an entry that is not booked returns true, so that
// the walk goes on.
bool ReadEntry(Reading& reading, const xmlNode* node, const CamtStatement& statement) {
    // Counted before the status is tested, so numbers follow the position in the file: when entry
    // 2 is pending, the next booked one is still entry 3.
    int number = ++reading.entryNumber;
    std::string place = "Auszug " + statement.number + ", Eintrag " + std::to_string(number);
    // Content joins nested text, so BOOK is found both directly in Sts and in a Cd element inside
    // it.
    std::string status = Content(Child(node, "Sts"));
    if (status != "BOOK") return true;  // pending and information entries are not booked yet
    StatementEntry entry;
    entry.place = place;
    entry.voucherBase = statement.number + "/" + std::to_string(number);
    std::string indicator = Content(Child(node, "CdtDbtInd"));
    if (indicator != "CRDT" && indicator != "DBIT")
        return Refuse(reading, place + ": Soll/Haben-Kennzeichen (CdtDbtInd) fehlt");
    entry.income = indicator == "CRDT";
    if (!AmountOf(Child(node, "Amt"), entry.cents, entry.currency))
        return Refuse(reading, place + ": Betrag (Amt) fehlt oder ist falsch");
    // The value date stands in when the booking date is missing or unreadable; the entry is
    // refused only when both fail.
    if (!DayOf(Child(node, "BookgDt"), entry.date) && !DayOf(Child(node, "ValDt"), entry.date))
        return Refuse(reading, place + ": Buchungstag (BookgDt) fehlt oder ist falsch");
    std::string reversal = Content(Child(node, "RvslInd"));
    entry.reversal = reversal == "true" || reversal == "1";
    entry.bankReference = Content(Child(node, "AcctSvcrRef"));

    // An entry can have several NtryDtls with several TxDtls each; all of them are gathered into
    // one list in file order, which also fixes the numbering of the parts.
    std::vector<const xmlNode*> transactions;
    for (const xmlNode* details = node->children; details; details = details->next)
        if (details->type == XML_ELEMENT_NODE && LocalName(details) == "NtryDtls")
            for (const xmlNode* t = details->children; t; t = t->next)
                if (t->type == XML_ELEMENT_NODE && LocalName(t) == "TxDtls")
                    transactions.push_back(t);
    // An entry is split only when it has at least two transactions and each of them gives a
    // readable amount. If one does not, the whole entry stays a single booking with the total from
    // Ntry.
    bool batch = transactions.size() > 1;
    for (const xmlNode* t : transactions) {
        std::int64_t cents = 0;
        std::string currency;
        batch = batch && TransactionAmount(t, cents, currency);
    }
    if (!batch) {
        // When several transactions could not be split, the first one supplies the party, purpose
        // and references of the single booking.
        const xmlNode* t = transactions.empty() ? nullptr : transactions.front();
        PartyOf(t, entry.income, entry);
        entry.purpose = PurposeOf(t);
        entry.endToEndId = Content(Path(t, {"Refs", "EndToEndId"}));
        if (entry.bankReference.empty())
            entry.bankReference = Content(Path(t, {"Refs", "AcctSvcrRef"}));
        if (entry.purpose.empty()) entry.purpose = Content(Child(node, "AddtlNtryInf"));
        return (*reading.take)(entry);
    }
    for (std::size_t k = 0; k < transactions.size(); ++k) {
        const xmlNode* t = transactions[k];
        // Each part starts as a copy of the entry, so the date, the reversal mark and the
        // direction hold unless the transaction gives its own direction.
        StatementEntry part = entry;
        std::string suffix = "." + std::to_string(k + 1);
        part.place = place + ", Posten " + std::to_string(k + 1);
        // The third transaction of entry 5 in statement 12 gets the voucher base 12/5.3.
        part.voucherBase += suffix;
        TransactionAmount(t, part.cents, part.currency);
        if (part.currency.empty()) part.currency = entry.currency;
        std::string own = Content(Child(t, "CdtDbtInd"));
        if (own == "CRDT" || own == "DBIT") part.income = own == "CRDT";
        PartyOf(t, part.income, part);
        part.purpose = PurposeOf(t);
        part.endToEndId = Content(Path(t, {"Refs", "EndToEndId"}));
        std::string reference = Content(Path(t, {"Refs", "AcctSvcrRef"}));
        // A transaction's own reference counts only if it differs from the entry's. Otherwise the
        // suffix keeps the parts apart: ABC becomes ABC.1, ABC.2 and so on, while no reference at
        // all stays empty.
        part.bankReference = !reference.empty() && reference != entry.bankReference ? reference
                             : entry.bankReference.empty()                          ? ""
                                                           : entry.bankReference + suffix;
        if (!(*reading.take)(part)) return false;
    }
    return true;
}

// A part of a statement before its entries: its number, account and balances.
void ReadStatementPart(const xmlNode* node, CamtStatement& statement, bool& numbered) {
    std::string_view name = LocalName(node);
    // The electronic number wins in either order, because only it sets numbered and thereby shuts
    // out a later legal one. An empty element leaves the number that ReadAll assigned.
    if (name == "ElctrncSeqNb" || (name == "LglSeqNb" && !numbered)) {
        std::string number = Content(node);
        if (!number.empty()) {
            statement.number = number;
            numbered = name == "ElctrncSeqNb";
        }
    } else if (name == "Acct") {
        statement.currency = Content(Child(node, "Ccy"));
    } else if (name == "Bal") {
        ReadBalance(node, statement);
    }
}

// The root is at depth 0, Stmt at depth 2 and its parts at depth 3; statementDepth is 2 inside a
// statement and -1 outside. ret is 1 while there are nodes, 0 at the end of the document and
// negative on an error.
bool ReadAll(Reading& reading, xmlTextReaderPtr reader) {
    int statementDepth = -1;
    bool numbered = false;
    int ret = xmlTextReaderRead(reader);
    while (ret == 1) {
        int type = xmlTextReaderNodeType(reader);
        if (type == XML_READER_TYPE_DOCUMENT_TYPE || type == XML_READER_TYPE_ENTITY_REFERENCE)
            return Refuse(reading, kNoDtd);
        int depth = xmlTextReaderDepth(reader);
        if (type != XML_READER_TYPE_ELEMENT) {
            ret = xmlTextReaderRead(reader);
            continue;
        }
        reading.sawElement = true;
        if (depth == 0 && !CheckRoot(reading, reader)) return false;
        const xmlChar* local = xmlTextReaderConstLocalName(reader);
        std::string_view name = local ? reinterpret_cast<const char*>(local) : "";
        if (depth == 2 && name == "Stmt") {
            statementDepth = depth;
            reading.result->statements.emplace_back();
            // The position in the file serves as the number until ReadStatementPart finds a better
            // one. ReadEntry uses whichever is set when an entry arrives.
            reading.result->statements.back().number =
                std::to_string(reading.result->statements.size());
            reading.entryNumber = 0;
            numbered = false;
        } else if (statementDepth >= 0 && depth == statementDepth + 1) {
            // The expanded tree belongs to the reader and lasts only until the reader moves on, so
            // everything needed from it is copied into strings before xmlTextReaderNext.
            const xmlNode* node = xmlTextReaderExpand(reader);
            // ret is still 1 here, so the check after the loop reports the file as unreadable.
            if (!node) break;
            CamtStatement& statement = reading.result->statements.back();
            if (name == "Ntry") {
                if (!ReadEntry(reading, node, statement)) return false;
            } else {
                ReadStatementPart(node, statement, numbered);
            }
            // Steps over the subtree just handled; xmlTextReaderRead would walk through its
            // children once more.
            ret = xmlTextReaderNext(reader);
            continue;
        } else if (depth <= 2) {
            // Another element at depth 2 or above ends the statement, so that its children are not
            // taken for parts of the last one.
            statementDepth = -1;
        }
        ret = xmlTextReaderRead(reader);
    }
    // Tested first, because an interrupted source also leaves the XML incomplete and would
    // otherwise be reported as a broken file.
    if (reading.sourceFailed) return false;
    // Entities that expand without end stop the parser inside the document type.
    if (reading.firstError.find("entity reference loop") != std::string::npos ||
        reading.firstError.find("amplification") != std::string::npos)
        return Refuse(reading, kNoDtd);
    if (reading.result->version == 0 && statementDepth < 0 && !reading.sawElement)
        return Refuse(reading, "ist leer");
    // An error noted by the parser refuses the file even when the reader got to its end.
    if (ret != 0 || !reading.firstError.empty())
        return Refuse(
            reading, "ist keine lesbare XML-Datei (" +
                         (reading.firstError.empty() ? "unvollständig" : reading.firstError) + ")");
    if (reading.result->statements.empty())
        return Refuse(reading, "enthält keinen Kontoauszug (Stmt)");
    return true;
}

// Keeps libxml2 from writing its complaints to standard error.
void Silent(void*, const char*, ...) {}

// Whatever a statement names outside itself (a DTD, an external entity) is
// never opened.
xmlParserInputPtr LoadNothing(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

}  // namespace

bool ReadCamt(const ByteSource& source, CamtResult& result, const EntryTaker& take,
              std::string& message) {
    result = {};
    Reading reading;
    reading.source = &source;
    reading.result = &result;
    reading.take = &take;
    reading.message = &message;
    xmlSetGenericErrorFunc(nullptr, Silent);
    // The entity loader is a setting of the whole library, so it also applies to other XML reading
    // in the program. It has to be in place before the reader starts.
    xmlSetExternalEntityLoader(LoadNothing);
    // Without XML_PARSE_NOENT, DTDLOAD and DTDATTR nothing outside the file
    // is loaded and no entity is expanded; NONET forbids the network too.
    // Blanks between elements mean nothing in a statement and are dropped.
    xmlTextReaderPtr reader = xmlReaderForIO(
        ReadBytes, CloseNothing, &reading, nullptr, nullptr,
        XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT);
    if (!reader) return Refuse(reading, "kann nicht gelesen werden");
    xmlTextReaderSetErrorHandler(reader, NoteError, &reading);
    bool read = ReadAll(reading, reader);
    // ReadAll returns from many places without freeing the reader, so this is done here for
    // success and failure alike, while the Reading it points to still exists.
    xmlFreeTextReader(reader);
    return read;
}

bool LooksLikeXml(std::string_view head) {
    // A UTF-8 byte order mark and leading blanks may come before the first "<"; an empty or blank
    // head gives false.
    if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
    std::size_t first = head.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && head[first] == '<';
}

}  // namespace import
