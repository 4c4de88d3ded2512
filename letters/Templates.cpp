/*
 * Holds the letter templates as constant text, with the table that ties each to its id, course
 * section, names and way of checking. The lookups hand out pointers and spans into that table,
 * which lasts as long as the program, so a caller may keep them. placeholders scans a UTF-8 text
 * for the gaps to fill and gives byte positions, which an editor that counts UTF-16 units has to
 * convert.
 */
#include "letters/Templates.h"

#include <array>

namespace kestu::letters {

namespace {

// Section 1's layout: the sender's address, the date, the inside address,
// the salutation, the body, the close and the signature block, each part
// after an empty line.
constexpr std::string_view kEnquiry = R"([your company]
[your street]
[your town and postcode]
[your country]

[date, e.g. 16 May 2027]

[their company]
[their street]
[their town and postcode]
[their country]

Dear Sir or Madam,

With reference to [where you saw their advertisement], we would be grateful if you could send us [what you need].

We would also like to know [your question].

Yours faithfully,

[your full name]
[your position]
[your company]
)";

// The salutation has room for a name here, where the enquiry says "Dear Sir or Madam,", and so the
// close is "Yours sincerely," and not "Yours faithfully,". The two lines depend on each other:
// change one and the other has to follow.
constexpr std::string_view kReply = R"([your company]
[your street]
[your town and postcode]

[date, e.g. 16 May 2027]

[their name]
[their company]
[their street]
[their town and postcode]

Dear [Mr or Ms and surname],

Thank you for your enquiry of [date of their letter]. We are pleased to enclose [what they asked for].

[your answer to their question]

We look forward to hearing from you.

Yours sincerely,

[your full name]
[your position]
)";

constexpr std::string_view kComplaint = R"([your street]
[your town and postcode]

[date, e.g. 16 May 2027]

[their name]
[their department]
[their company]
[their street]
[their town and postcode]

Dear [Mr or Ms and surname],

On [date] I bought [what you bought] from [where]. Unfortunately, [what went wrong].

I enclose [copies of the receipt]. I would be grateful if you could [what you want them to do].

Yours sincerely,

[your full name]
)";

constexpr std::string_view kApology = R"([your company]
[your street]
[your town and postcode]

[date, e.g. 16 May 2027]

[their name]
[their street]
[their town and postcode]

Dear [Mr or Ms and surname],

Thank you for your letter of [date of their letter] about [their problem]. We are very sorry for the inconvenience this has caused you.

[what went wrong and what you will do]

Please accept our apologies once again.

Yours sincerely,

[your full name]
[your position]
)";

constexpr std::string_view kRequest = R"([your company]
[your street]
[your town and postcode]

[date, e.g. 16 May 2027]

[their name]
[their company]
[their street]
[their town and postcode]

Dear [Mr or Ms and surname],

I am writing to ask whether you could [what you ask for].

[why you ask, and by when]

Thank you in advance for your help.

Yours sincerely,

[your full name]
[your position]
)";

// The invoice number stands twice, in the line under the salutation and in the first sentence.
// Each is a gap of its own, so filling in one leaves the other to be filled.
constexpr std::string_view kPayment = R"([your company]
[your street]
[your town and postcode]

[date, e.g. 16 May 2027]

[their name]
[their company]
[their town and postcode]

Dear [Mr or Ms and surname],

Invoice No. [invoice number]

According to our records, our invoice No. [invoice number] of [invoice date] for [amount], which was due on [due date], is still outstanding.

We would ask you to settle the invoice within the next seven days.

Yours sincerely,

[your full name]
[your position]
)";

constexpr std::string_view kGreeting = R"([your company]
[your street]
[your town and postcode]

[date, e.g. 16 May 2027]

Dear [Mr or Ms and surname],

On behalf of everyone at [your company], I would like to thank you for [what they did this year].

We wish you and your colleagues [a Merry Christmas and a happy New Year].

Yours sincerely,

[your full name]
[your position]
)";

// Section 9's layout for a report on a meeting: the heading block, a first
// sentence saying who asked for it, then introduction, background, findings
// and recommendations, each under its heading, and the writer's name.
constexpr std::string_view kReport = R"(REPORT

To: [who asked for the report, and their position]
From: [your full name], [your position]
Date: [date, e.g. 16 May 2027]
Subject: [what the meeting was about]

This report has been written at the request of [who asked for it], following our meeting with [whom you met] on [date of the meeting] about [what the meeting was about].

Introduction
The purpose of this report is to summarise the main points of our meeting with [whom you met] and to recommend [what the recommendations are for].
It is divided into four parts: this introduction, the background to the problem, the findings of the meeting and my recommendations.

Background
[the situation that made the meeting necessary]

Findings
The following points were raised at the meeting:
- [a point raised at the meeting]
- [another point raised at the meeting]

Recommendations
In view of these findings, I recommend that we:
1. [your first recommendation];
2. [your second recommendation].

I would be grateful for your comments on these recommendations by [the date for comments].

[your full name]
[your position]
)";

// Section 10's layout: a subject line, the salutation, short paragraphs,
// the close and the name.
constexpr std::string_view kEmail = R"(Subject: [what the e-mail is about]

Dear [Mr or Ms and surname],

I am writing to [why you are writing].

[what they need to know or do]

Kind regards,
[your full name]
)";

// The close and the name are on neighbouring lines, as in the business e-mail, with no empty line
// between them as the letters have.
constexpr std::string_view kInformal = R"(Hi [first name],

Thanks for [what they sent or did]!

[your news or question]

See you [when],
[your first name]
)";

// The order here is the order letterKinds and letterKindNames give. findLetterKind returns the
// first match, so ids have to stay distinct. No entry writes out its rules: the last member of
// LetterKind derives them from the CheckAs value, so the report, given as CheckAs::Report, gets
// checker::Kind::Informal. Each text starts right after the opening parenthesis, since a line
// break there would become an empty first line of the letter.
constexpr std::array<LetterKind, 10> kKinds{{
    {"enquiry", CheckAs::Letter, 3, {"Enquiry", "Письмо-запрос", "Soʻrov xati"}, kEnquiry},
    {"reply", CheckAs::Letter, 4, {"Reply to an enquiry", "Ответ на запрос", "Soʻrovga javob"}, kReply},
    {"complaint", CheckAs::Letter, 5, {"Complaint", "Письмо-жалоба", "Shikoyat xati"}, kComplaint},
    {"apology", CheckAs::Letter, 6, {"Apology", "Письмо-извинение", "Uzr xati"}, kApology},
    {"request", CheckAs::Letter, 7, {"Request", "Письмо-просьба", "Iltimos xati"}, kRequest},
    {"payment", CheckAs::Letter, 8, {"Payment reminder", "Напоминание об оплате", "Toʻlov haqida eslatma"}, kPayment},
    {"report", CheckAs::Report, 9, {"Meeting report", "Отчёт о встрече", "Uchrashuv haqida hisobot"}, kReport},
    {"email", CheckAs::Email, 10, {"Business e-mail", "Деловое электронное письмо", "Rasmiy elektron xat"}, kEmail},
    {"informal",
     CheckAs::Informal,
     11,
     {"Informal e-mail", "Неофициальное письмо", "Norasmiy elektron xat"},
     kInformal},
    {"greeting", CheckAs::Letter, 12, {"Holiday greeting", "Праздничное поздравление", "Bayram tabrigi"}, kGreeting},
}};
}  // namespace

// Two choices share checker::Kind::Informal. With the report shown, asking for that kind keeps the
// report; with the letter shown, the loop stops at the informal e-mail, which stands before the
// report in the list. A kind that no choice has leaves the shown one as it is.
CheckAs checkChoiceFor(checker::Kind kind, CheckAs shown) {
    if (checkChoice(shown).kind == kind) return shown;
    for (const CheckChoice& c : kCheckChoices)
        if (c.kind == kind) return c.as;
    return shown;
}

std::span<const LetterKind> letterKinds() {
    return kKinds;
}

// Null for an id the table does not have, so a caller with an id read from elsewhere has to test
// the result. Letters are compared exactly, capitals included.
const LetterKind* findLetterKind(std::string_view id) {
    for (const LetterKind& k : kKinds)
        if (k.id == id) return &k;
    return nullptr;
}

std::string letterKindNames() {
    std::string out;
    for (const LetterKind& k : kKinds) {
        if (!out.empty()) out += ", ";
        out += k.id;
    }
    return out;
}

// Works on bytes: "[", "]" and "\n" are ASCII and cannot occur inside a longer UTF-8 character, so
// the scan cannot cut one in two. In "[x [date]" the second bracket replaces the first, and the
// result is offset 3, length 6.
std::vector<Placeholder> placeholders(std::string_view text) {
    std::vector<Placeholder> out;
    std::size_t open = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            open = std::string_view::npos;
        } else if (c == '[') {
            open = i;  // the innermost opening bracket starts it
        } else if (c == ']' && open != std::string_view::npos && i > open + 1) {
            out.push_back({open, i + 1 - open});
            open = std::string_view::npos;
        }
    }
    return out;
}

}  // namespace kestu::letters
