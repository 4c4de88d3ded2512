// The two-page letter (about 1,000 words) the checker's benchmarks and the
// workshop's share, and the paragraphs it is made of.
#pragma once

#include <algorithm>
#include <string>

namespace {

// A paragraph of an ordinary letter with a few things the rules look at:
// dates, amounts, a contraction, an attachment, a reference number.
inline const char* const kParagraphs[] = {
    "With reference to your letter of 12 May, we are pleased to confirm that the goods you ordered on "
    "02/05/2026 left our warehouse in Leeds this morning. The consignment consists of forty cartons of office "
    "furniture, packed on six pallets, and should reach Tashkent within three weeks.",
    "Please find attached a copy of the bill of lading and our invoice No. 2026-0412 for \u00a33,400.50. "
    "We're sure you'll find everything in order; if not, please let us know at once so that we can put it "
    "right before the goods arrive.",
    "As agreed, payment is due within thirty days of delivery. Our bank details are given on the invoice, and "
    "we would be grateful if you could quote our reference PH/2026/118 when you make the transfer. Our office "
    "is open from 9.30 to 17.00, Monday to Friday.",
    "We would also like to take this opportunity to thank you for your continued custom. Our new catalogue will "
    "be published in September, and we shall send you a copy as soon as it is printed.",
};

inline std::string twoPageLetter() {
    std::string text =
        "Parker & Hughes Ltd\n18 Mill Lane\nLeeds LS1 4AB\n\nMr Timur Aliyev\nCrescent Trading Ltd\n"
        "12 University Street\nTashkent 100095\n\n16 May 2026\n\nDear Mr John Aliyev,\n\n";
    int words = 0;
    for (int i = 0; words < 1000; ++i) {
        const std::string p = kParagraphs[i % 4];
        words += static_cast<int>(std::count(p.begin(), p.end(), ' ')) + 1;
        text += p + "\n\n";
    }
    return text + "Yours Sincerely,\n\nMargaret O'Connor\nSales Director\n";
}

}  // namespace
