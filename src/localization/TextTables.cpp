/*
 * Turns constant rows of key, English and Turkish text into lookup tables for one language each. A
 * table keeps its pairs in a vector, which holds the order, and a hash index from key to position
 * in that vector, which makes lookups quick. The four public builders share one helper and differ
 * only in the rows they pass and the language column they pick. Both languages therefore have the
 * same keys at the same positions, and a new text needs just one new row.
 */
#include "localization/TextTables.h"

#include <stdexcept>

namespace localization {

// Keeps the vector and the index in step: the index stores the position the new entry is about to
// take. The first key gets 0, the second 1, and so on. Nothing here removes or reorders entries,
// so a stored position stays right for the life of the table.
void TextTable::add(std::string key, std::string text) {
    // Checked before either container is touched, so a rejected duplicate leaves the table as it
    // was and the first text stays in force.
    if (index_.contains(key)) throw std::invalid_argument("duplicate text key: " + key);
    // Must come before the push_back for two reasons: the size is still the new entry's position,
    // and the key is still whole. The index takes its own copy here, and the next line moves the
    // original away.
    index_.emplace(key, entries_.size());
    entries_.push_back({std::move(key), std::move(text)});
}

// Looks up by string_view without building a temporary string, which the transparent hash and
// comparison in the header allow. The pointer leads into the vector's storage, so a later add may
// move the entries and leave it dangling. Replacing the table ends its life too. Use it at once or
// copy the text, as GetLocalizedText does.
const std::string* TextTable::find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].text;
}

// For callers that count on the key being there. ActivateLanguage relies on the exception to stop
// at the first gap in its lists. The reference has the same short life as the pointer from find.
const std::string& TextTable::at(std::string_view key) const {
    if (const std::string* text = find(key)) return *text;
    throw std::out_of_range("no text for key: " + std::string(key));
}

// {key, English, Turkish}. The texts reach the renderer unchanged: <size=N> markup and line
// breaks included.
constexpr std::array<TextRow, kTextCount> kTextRows{{
    {"YOU", "YOU", "SİZ"},
    {"GAME_END", "END OF THE GAME", "OYUN SONU"},
    {"WIN", "YOU WON!", "KAZANDINIZ!"},
    {"LOSE", "YOU LOST!", "KAYBETTİNİZ!"},
    {"Quick", "Quick", "Hızlı"},
    {"Classic", "Classic", "Klasik"},
    {"Master", "Master", "Usta"},
    {"Player", "Player", "Oyuncu"},
    {"Player1", "Player 1", "Oyuncu 1"},
    {"Player2", "Player 2", "Oyuncu 2"},
    {"Player3", "Player 3", "Oyuncu 3"},
    {"Player4", "Player 4", "Oyuncu 4"},
    {"Normal", "Normal", "Normal"},
    {"Fast", "Fast", "Hızlı"},
    {"Faster", "Faster", "Çok Hızlı"},
    {"B", "K", "B"},
    {"Mn", "M", "Mn"},
    {"Mr", "B", "Mr"},
    {"textList_0", "Game Mode", "Oyun Modu"},
    {"textList_1", "Settings", "Ayarlar"},
    {"textList_2", "Language", "Dil"},
    {"textList_3", "Sound", "Ses"},
    {"textList_4", "Music", "Müzik"},
    {"textList_5", "AutoRoll", "Oto-Zar"},
    {"textList_6", "How to Play?", "Nasıl Oynanır?"},
    {"textList_7", "Classic", "Klasik"},
    {"textList_8", "New Game", "Yeni Oyun"},
    {"textList_9", "Leaderboard", "Skor tablosu"},
    {"textList_10", "Start New Game?", "Yeni Oyuna Başlamak İstediğinizden Emin Misiniz ?"},
    {"textList_11", "Yes", "Evet"},
    {"textList_12", "No", "Hayır"},
    {"textList_13", "Local", "Lokal"},
    {"textList_14", "Quick", "Hızlı"},
    {"textList_15", "Master", "Usta"},
    {"textList_16", "<size=180>2</size> Player", "<size=180>2</size> Oyuncu"},
    {"textList_17", "Start", "Başla"},
    {"textList_18", "No. of Players", "Oyuncu Sayısı"},
    {"textList_19", "Select Color", "Renk Seçimi"},
    {"textList_20", "Computer", "Bilgisayar"},
    {"textList_21", "First Move", "İlk Hamle"},
    {"textList_22", "Winning", "Kazanmak İçin"},
    {"textList_23", "Killing Pawns", "Piyon Yemek"},
    {"textList_24", "Safe Zones", "Güvenli Alanlar"},
    {"textList_25", "Land on an opponent's pawn to kill it and send it back to its base.",
     "Rakibin piyonunun tepesine bin ve başlangıç alanına geri gönder."},
    {"textList_26", "Your pawns can't be killed on spaces with stars.",
     "Yıldızlı alanlarda piyonlar birbirini yiyemez."},
    {"textList_27", "Roll a 6 or 1 to move your pawn out of your base.",
     "Oyun alanına girmek için 6 ya da 1 atmalısın."},
    {"textList_28", "Move two pawns into your home to win.",
     "Kazanmak için 2 piyonu son alana taşı."},
    {"textList_29", "Are you sure want to exit game?", "Oyundan çıkmak istediğinize emin misiniz?"},
    {"textList_30", "All the pawns are in play at the start of the game.",
     "Oyun başlarken bütün piyonlar oyun alanında."},
    {"textList_31", "Move only one pawn into your home to win.",
     "Kazanmak için 1 piyonu oyunun son alanına taşıyın."},
    {"textList_32", "Roll a 6 to move your pawn out of your base.",
     "Piyonunu başlangıç alanından dışarıya çıkarmak için 6 at."},
    {"textList_33", "Move all your pawns into your home to win.",
     "Bütün piyonlarını son alana taşı."},
    {"textList_34", "You Won", "Kazandın"},
    {"textList_35", "Match Won", "Maç Kazanıldı"},
    {"textList_36", "Win Streak", "Galibiyet Serisi"},
    {"textList_37", "Speed Bonus", "Hız Bonusu"},
    {"textList_38", "Total Coins Won", "Kazanılan Toplam Altın"},
    {"textList_39", "Double the Coins Earned", "Kazanılan altınları iki katına çıkar"},
    {"textList_40", "You Lose", "Kaybettiniz"},
    {"textList_41", "Winner", "Galip"},
    {"textList_42", "Loser", "Mağlup"},
    {"textList_43", "Play Again", "Yeniden Oyna"},
    {"textList_44", "Get 6 on dice!", "Zarı 6 at!"},
    {"textList_45", "Watch short video to get 6 on first dice",
     "Oyuna 6 zarıyla başlamak için kısa bir video izle"},
    {"textList_46", "Get 6!", "6 At!"},
    {"textList_47", "No Thanks", "Hayır Teşekkürler"},
    {"textList_48", "Winning Score MULTIPLIER", "Çiplerini Katla"},
    {"textList_49", "Free Spin", "Ücretsiz Çark"},
    {"textList_50", "Choose Your Roll", "Zarını Seç"},
    {"textList_51", "Watch Ad", "Reklam İzle"},
    {"textList_52", "Watch an ad and choose your desired dice roll.",
     "Reklam izle ve istediğin zarı at"},
    {"textList_53", "Don't show again", "Tekrar gösterme"},
    {"textList_54", "Thanks for watching the ad. Now choose your dice roll.",
     "Reklam izlediğiniz için teşekkürler. Zarınızı seçebilirsiniz."},
    {"textList_55", "Congratulations", "Tebrikler"},
    {"textList_56", "Continue", "Devam"},
    {"textList_57", "<size=180>3</size> Player", "<size=180>3</size> Oyuncu"},
    {"textList_58", "<size=180>4</size> Player", "<size=180>4</size> Oyuncu"},
    {"textList_59", "<size=150>2</size> Player", "<size=150>2</size> Oyuncu"},
    {"textList_60", "<size=150>3</size> Player", "<size=150>3</size> Oyuncu"},
    {"textList_61", "<size=150>4</size> Player", "<size=150>4</size> Oyuncu"},
    {"textList_62", "Undo", "Geri Alma"},
    {"textList_63", "Exit Game", "Oyundan Çık"},
    {"textList_64", "Change Avatar", "Değiştir"},
    {"textList_65", "Save", "Kaydet"},
    {"textList_66", "<size=180>2</size> Player", "<size=180>2</size> Oyuncu"},
    {"textList_67", "Game Speed", "Oyun Hızı"},
    {"textList_68", "Allow tracking on the next\nscreen for:",
     "Bir sonraki ekranda kişiselleştirilmiş\nreklamlar için izin verin:"},
    {"textList_69", "Special offers and\npromotions just for you",
     "Sizin için özel teklifler\nve promosyonlar"},
    {"textList_70", "Advertisements that\nmatch your interests",
     "İlgi alanınıza özel\nödüllü reklamlar"},
    {"textList_71", "An improved personalized experience over time",
     "Kişiselleştirilmiş reklam deneyimi"},
    {"textList_72", "*You can change this option later in the Settings app",
     "*Ayarlar uygulamasından bu izni daha sonra değiştirebilirsiniz"},
    {"textList_73", "Continue", "Devam"},
}};

namespace {

// The column is a pointer to a member of TextRow, so one loop serves both languages. For the row
// "Fast" the english column adds "Fast" and the turkish column adds "Hızlı", each under the same
// key.
TextTable build(std::span<const TextRow> rows, std::string_view TextRow::*column) {
    TextTable table;
    // Row order becomes table order, which KeyByValue depends on when texts repeat. Keys and texts
    // are copied into strings, so the finished table no longer needs the rows. Two rows with the
    // same key make add throw, and no table is returned.
    for (const TextRow& row : rows)
        table.add(std::string(row.key), std::string(row.*column));
    return table;
}

}  // namespace

// Each call builds a new table, so the caller owns the result and may change it without touching
// the rows or another table.
TextTable BuildTrText() {
    return build(kTextRows, &TextRow::turkish);
}
// A key is not always its own English text. The unit keys "B", "Mn" and "Mr" read "K", "M" and "B"
// here, so an English "B" comes from the key "Mr" and not from the key "B".
TextTable BuildEnText() {
    return build(kTextRows, &TextRow::english);
}
// Kept apart from BuildTrText because add would refuse a key held twice within one table, but
// can't see a clash between two. GetLocalizedText asks the fixed table first, so a key present in
// both would show the fixed text.
TextTable BuildTrExtraText() {
    return build(ExtraTextRows(), &TextRow::turkish);
}
// Must draw on the same rows as the Turkish extra table, or a key could have a text in one
// language and show "?" in the other.
TextTable BuildEnExtraText() {
    return build(ExtraTextRows(), &TextRow::english);
}

}  // namespace localization
