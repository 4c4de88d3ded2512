// The workshop window's words about the letter's safety (saving, the
// autosave copy, recovery, files it will not open as they are), in the
// learner's language.
#pragma once

#include "checker/Checker.h"

namespace kestu::letters::words {

using checker::Texts;

// Each entry holds one sentence in English, Russian and Uzbek, in that order; two swapped strings
// would still compile and show the wrong language. The marks %1, %2 and %3 are numbered places for
// values, so a translation may move them but has to keep what each number stands for: in
// kMoreWaiting the count ends the English sentence and stands inside the Uzbek one.
constexpr Texts kSaved{"Saved: %1", "Сохранено: %1", "Saqlandi: %1"};
constexpr Texts kAutosaveFailed{"Autosave is not working: %1. Save the letter yourself (Ctrl+S).",
                                "Автосохранение не работает: %1. Сохраните письмо сами (Ctrl+S).",
                                "Avtosaqlash ishlamayapti: %1. Xatni oʻzingiz saqlang (Ctrl+S)."};
// %1 is the folder autosave passed over, %2 the reason and %3 the folder that gets the copies
// instead. Unlike the messages before and after it, this one does not ask the learner to save by
// hand, because copies are still being written.
constexpr Texts kAutosaveElsewhere{"Autosave does not use %1: %2. The copies go to %3.",
                                   "Автосохранение не пишет в папку %1: %2. Копии пишутся в папку %3.",
                                   "Avtosaqlash %1 papkasidan foydalanmaydi: %2. Nusxalar %3 papkasiga yoziladi."};
constexpr Texts kAutosaveOff{"Autosave is off: %1. Save the letter yourself (Ctrl+S).",
                             "Автосохранение выключено: %1. Сохраните письмо сами (Ctrl+S).",
                             "Avtosaqlash oʻchirilgan: %1. Xatni oʻzingiz saqlang (Ctrl+S)."};

// %1 is the letter and %2 the time the workshop closed. The three answers it names are those of
// kKeepCopy, kKeepFile and kKeepBoth, so the question and the button texts have to change
// together.
constexpr Texts kRecoverChanged{
    "The changes to %1 were not saved when the workshop closed at %2, and the file has changed since. Keep the "
    "copy, the file, or both (the copy then goes beside the file under a new name)?",
    "Изменения в %1 не были сохранены, когда мастерская закрылась в %2, а файл с тех пор изменился. Оставить "
    "копию, файл или оба (тогда копия ляжет рядом с файлом под новым именем)?",
    "%1 faylidagi oʻzgarishlar ustaxona soat %2 da yopilganda saqlanmagan edi, fayl esa oʻshandan beri "
    "oʻzgargan. Nusxani, faylni yoki ikkalasini qoldirasizmi (unda nusxa fayl yoniga yangi nom bilan yoziladi)?"};
// Keeping the file alone is not among the answers here, since its contents cannot be read. Keeping
// both still works, because the copy goes under a new name and leaves the file untouched.
constexpr Texts kRecoverUnreadable{
    "The changes to %1 were not saved when the workshop closed at %2, and the file cannot be read now. Keep the "
    "copy, or keep both (the copy then goes beside the file under a new name)?",
    "Изменения в %1 не были сохранены, когда мастерская закрылась в %2, а файл сейчас не читается. Оставить "
    "копию или оба (тогда копия ляжет рядом с файлом под новым именем)?",
    "%1 faylidagi oʻzgarishlar ustaxona soat %2 da yopilganda saqlanmagan edi, faylni esa hozir oʻqib "
    "boʻlmaydi. Nusxani yoki ikkalasini qoldirasizmi (unda nusxa fayl yoniga yangi nom bilan yoziladi)?"};
// With the file gone there are no two versions to choose between, so this is a plain yes or no
// question.
constexpr Texts kRecoverMissing{
    "The changes to %1 were not saved when the workshop closed at %2, and the file is gone since. Recover them?",
    "Изменения в %1 не были сохранены, когда мастерская закрылась в %2, а файла с тех пор нет. Восстановить их?",
    "%1 faylidagi oʻzgarishlar ustaxona soat %2 da yopilganda saqlanmagan edi, fayl esa oʻshandan beri yoʻq. "
    "Ularni tiklaysizmi?"};
// The sentence is built so that 1 and 5 both fit it without plural forms, which Russian would
// otherwise need.
constexpr Texts kMoreWaiting{"Unsaved letters waiting after this one: %1.", "Несохранённых писем после этого: ещё %1.",
                             "Bundan keyin yana %1 ta saqlanmagan xat kutmoqda."};
constexpr Texts kKeepCopy{"Keep the &copy", "Оставить &копию", "&Nusxani qoldirish"};
constexpr Texts kKeepFile{"Keep the &file", "Оставить &файл", "&Faylni qoldirish"};
constexpr Texts kKeepBoth{"Keep &both", "Оставить &оба", "&Ikkalasini qoldirish"};
constexpr Texts kKeptBeside{"The copy is saved beside the letter: %1", "Копия сохранена рядом с письмом: %1",
                            "Nusxa xat yoniga saqlandi: %1"};
constexpr Texts kCannotKeepBeside{
    "Cannot save the copy beside the letter: %1. The copy stays and is offered again at the next start.",
    "Не удалось сохранить копию рядом с письмом: %1. Копия остаётся и будет предложена при следующем запуске.",
    "Nusxani xat yoniga saqlab boʻlmadi: %1. Nusxa qoladi va keyingi ishga tushirishda yana taklif qilinadi."};
constexpr Texts kOwnCopyFailed{
    "The letter is back in the window, but its new copy could not be written: %1. The old copy stays until you "
    "save.",
    "Письмо снова в окне, но его новую копию записать не удалось: %1. Старая копия останется, пока вы не "
    "сохраните письмо.",
    "Xat yana oynada, lekin uning yangi nusxasini yozib boʻlmadi: %1. Eski nusxa siz xatni saqlaguningizcha "
    "qoladi."};

constexpr Texts kMoreFindings{"…and %1 more: correct these first.", "…и ещё %1: сначала исправьте эти.",
                              "…va yana %1 ta: avval bularni tuzating."};
// %2 is the bare number; the unit belongs to the text because Russian writes it in its own
// letters.
constexpr Texts kLargeFile{"%1 is large (%2 MB). Open it anyway? The window may be slow with it.",
                           "Файл %1 большой (%2 МБ). Всё равно открыть? Окно может работать с ним медленно.",
                           "%1 fayli katta (%2 MB). Baribir ochasizmi? Oyna u bilan sekin ishlashi mumkin."};
constexpr Texts kOpenAnyway{"&Open", "&Открыть", "&Ochish"};
constexpr Texts kReadOnly{"%1 is read-only. Replace it with your letter anyway?",
                          "Файл %1 только для чтения. Всё равно заменить его вашим письмом?",
                          "%1 fayli faqat oʻqish uchun. Baribir uni xatingiz bilan almashtirasizmi?"};
constexpr Texts kReplace{"&Replace", "&Заменить", "&Almashtirish"};
constexpr Texts kSaveElsewhere{"Save &as…", "Сохранить &как…", "&Boshqa nom bilan saqlash…"};

}  // namespace kestu::letters::words
