/*
 * Holds the game's texts in seven languages and looks them up by phrase and language. Each
 * language has a table with one entry a phrase, in the order of the Phrase enum, and an array of
 * pointers lists the tables in the order of the Language enum. Say can therefore index twice
 * without searching, then converts the text from UTF-8 to the letter code. A compile-time check
 * guards the order of the phrases within each table.
 */
#include "core/phrases.h"

#include <algorithm>

namespace quillomar {
namespace {

using enum Phrase;

// One phrase with its text. The lookup goes by position and never reads the phrase field; it is
// there for the compile-time check and to show a translator which text a line holds.
struct Entry {
  Phrase phrase;
  // UTF-8, as ToLetterCode expects. It views a string literal, so it stays valid for the whole
  // run.
  std::string_view text;
};

using Table = std::array<Entry, kPhraseCount>;

// The "|" stands only in the loading text and the two banners, here and in the other languages.
// That is why game over has two entries: the banner breaks into two lines, while kGameOver stays
// on one. The double spaces in the statistics headings belong to the text and pass through the
// conversion.
constexpr Table kEnglish{{
    {kLoadingDictionary, "LOADING|DICTIONARY"},
    {kGetReady, "GET READY"},
    {kGo, "GO"},
    {kLevelCompleteBanner, "LEVEL|COMPLETE"},
    {kGameOverBanner, "GAME|OVER"},
    {kTrack, "TRACK"},
    {kLevel, "LEVEL"},
    {kPaused, "PAUSED"},
    {kPointAchievement, "POINT ACHIEVEMENT"},
    {kLetterWordAchievement, "LETTER WORD ACHIEVEMENT"},
    {kGameOver, "GAME OVER"},
    {kLevelPoints, "LEVEL POINTS"},
    {kLevelWords, "LEVEL WORDS"},
    {kLevelTime, "LEVEL TIME"},
    {kTotalPoints, "TOTAL POINTS"},
    {kTotalWords, "TOTAL WORDS"},
    {kTotalTime, "TOTAL TIME"},
    {kBest, "BEST"},
    {kTodaysStats, "TODAY'S  STATS"},
    {kWeeklyStats, "WEEKLY  STATS"},
    {kAllTimeStats, "ALLTIME  STATS"},
    {kBestWords, "BEST WORDS"},
    {kWordUsage, "WORD USAGE"},
    {kLetters, "LETTERS"},
    {kBestGames, "BEST GAMES"},
    {kHighestScores, "HIGHEST SCORES"},
    {kFastestLevels, "FASTEST LEVELS"},
    {kTodaysBest, "TODAYS BEST"},
    {kWeeklyBest, "WEEKLY BEST"},
    {kAllTimeBest, "ALL TIME BEST"},
    {kLeaderboards, "LEADERBOARDS"},
    {kAchievements, "ACHIEVEMENTS"},
}};

// The achievement texts are worded to follow a number, as in "100 POINTS - SUCCÈS OBTENU", so they
// can't be turned into phrases that need the number elsewhere. Accents are written in full here;
// ToLetterCode decides whether each gets a code or is folded away.
constexpr Table kFrench{{
    {kLoadingDictionary, "CHARGEMENT|DES MOTS"},
    {kGetReady, "EN PLACE"},
    {kGo, "PARTEZ"},
    {kLevelCompleteBanner, "NIVEAU|TERMINÉ"},
    {kGameOverBanner, "PARTIE|TERMINÉE"},
    {kTrack, "PISTE"},
    {kLevel, "NIVEAU"},
    {kPaused, "EN PAUSE"},
    {kPointAchievement, "POINTS - SUCCÈS OBTENU"},
    {kLetterWordAchievement, "LETTRES - SUCCÈS OBTENU"},
    {kGameOver, "FIN DE PARTIE"},
    {kLevelPoints, "POINTS DU NIVEAU"},
    {kLevelWords, "MOTS DU NIVEAU"},
    {kLevelTime, "TEMPS NIVEAU"},
    {kTotalPoints, "TOTAL DES POINTS"},
    {kTotalWords, "TOTAL DES MOTS"},
    {kTotalTime, "TEMPS TOTAL"},
    {kBest, "MEILLEUR"},
    {kTodaysStats, "BILAN DU JOUR"},
    {kWeeklyStats, "BILAN DE LA SEMAINE"},
    {kAllTimeStats, "BILAN GÉNÉRAL"},
    {kBestWords, "MEILLEURS MOTS"},
    {kWordUsage, "MOTS LES PLUS JOUÉS"},
    {kLetters, "LETTRES"},
    {kBestGames, "MEILLEURES PARTIES"},
    {kHighestScores, "MEILLEURS SCORES"},
    {kFastestLevels, "NIVEAUX ÉCLAIR"},
    {kTodaysBest, "CLASSEMENT DU JOUR"},
    {kWeeklyBest, "TOP DE LA SEMAINE"},
    {kAllTimeBest, "CLASSEMENT GÉNÉRAL"},
    {kLeaderboards, "CLASSEMENTS"},
    {kAchievements, "SUCCÈS"},
}};

// The banner and the plain game-over text differ in wording as well as in the line break: "DAS
// SPIEL|IST AUS" against "SPIELENDE". A change to one doesn't carry over to the other.
constexpr Table kGerman{{
    {kLoadingDictionary, "LADE|WÖRTERBUCH"},
    {kGetReady, "BEREIT"},
    {kGo, "LOS"},
    {kLevelCompleteBanner, "LEVEL|GESCHAFFT"},
    {kGameOverBanner, "DAS SPIEL|IST AUS"},
    {kTrack, "TITEL"},
    {kLevel, "LEVEL"},
    {kPaused, "PAUSE"},
    {kPointAchievement, "PUNKTE - ERFOLG ERZIELT"},
    {kLetterWordAchievement, "BUCHSTABEN - ERFOLG"},
    {kGameOver, "SPIELENDE"},
    {kLevelPoints, "LEVELPUNKTE"},
    {kLevelWords, "LEVELWÖRTER"},
    {kLevelTime, "LEVELZEIT"},
    {kTotalPoints, "PUNKTE GESAMT"},
    {kTotalWords, "WÖRTER GESAMT"},
    {kTotalTime, "ZEIT GESAMT"},
    {kBest, "BESTES"},
    {kTodaysStats, "TAGESSTATISTIK"},
    {kWeeklyStats, "WOCHENSTATISTIK"},
    {kAllTimeStats, "GESAMTSTATISTIK"},
    {kBestWords, "BESTE WÖRTER"},
    {kWordUsage, "HÄUFIGSTE WÖRTER"},
    {kLetters, "BUCHSTABEN"},
    {kBestGames, "BESTE SPIELE"},
    {kHighestScores, "HÖCHSTE PUNKTZAHLEN"},
    {kFastestLevels, "SCHNELLSTE LEVEL"},
    {kTodaysBest, "DIE BESTEN HEUTE"},
    {kWeeklyBest, "DIE BESTEN DER WOCHE"},
    {kAllTimeBest, "EWIGE BESTENLISTE"},
    {kLeaderboards, "BESTENLISTEN"},
    {kAchievements, "ERFOLGE"},
}};

// Statistics and best lists have separate headings for the same period, such as "RESUMEN DE HOY"
// and "MEJORES DE HOY", so both entries need care when a period is reworded.
constexpr Table kSpanish{{
    {kLoadingDictionary, "CARGANDO|DICCIONARIO"},
    {kGetReady, "LISTOS"},
    {kGo, "ADELANTE"},
    {kLevelCompleteBanner, "NIVEL|SUPERADO"},
    {kGameOverBanner, "FIN DEL|JUEGO"},
    {kTrack, "PISTA"},
    {kLevel, "NIVEL"},
    {kPaused, "EN PAUSA"},
    {kPointAchievement, "PUNTOS - LOGRO OBTENIDO"},
    {kLetterWordAchievement, "LETRAS - LOGRO OBTENIDO"},
    {kGameOver, "FIN DE LA PARTIDA"},
    {kLevelPoints, "PUNTOS DEL NIVEL"},
    {kLevelWords, "PALABRAS DEL NIVEL"},
    {kLevelTime, "TIEMPO NIVEL"},
    {kTotalPoints, "PUNTOS TOTALES"},
    {kTotalWords, "PALABRAS TOTALES"},
    {kTotalTime, "TIEMPO TOTAL"},
    {kBest, "MEJOR"},
    {kTodaysStats, "RESUMEN DE HOY"},
    {kWeeklyStats, "RESUMEN SEMANAL"},
    {kAllTimeStats, "RESUMEN GENERAL"},
    {kBestWords, "MEJORES PALABRAS"},
    {kWordUsage, "PALABRAS MÁS USADAS"},
    {kLetters, "LETRAS"},
    {kBestGames, "MEJORES PARTIDAS"},
    {kHighestScores, "MEJORES MARCAS"},
    {kFastestLevels, "NIVELES MÁS RÁPIDOS"},
    {kTodaysBest, "MEJORES DE HOY"},
    {kWeeklyBest, "MEJORES DE LA SEMANA"},
    {kAllTimeBest, "MEJORES DE SIEMPRE"},
    {kLeaderboards, "MARCADORES"},
    {kAchievements, "LOGROS"},
}};

// Word forms depend on where a text is shown: "TOČK" follows a number in the point achievement,
// while "TOČKE STOPNJE" stands alone as a label. Entries that look alike are therefore not
// interchangeable.
constexpr Table kSlovenian{{
    {kLoadingDictionary, "NALAGANJE|SLOVARJA"},
    {kGetReady, "NA MESTA"},
    {kGo, "ZDAJ"},
    {kLevelCompleteBanner, "STOPNJA|OPRAVLJENA"},
    {kGameOverBanner, "KONEC|IGRE"},
    {kTrack, "SKLADBA"},
    {kLevel, "STOPNJA"},
    {kPaused, "PREMOR"},
    {kPointAchievement, "TOČK - NOV DOSEŽEK"},
    {kLetterWordAchievement, "ČRKOVNA BESEDA - DOSEŽEK"},
    {kGameOver, "KONEC IGRE"},
    {kLevelPoints, "TOČKE STOPNJE"},
    {kLevelWords, "BESEDE STOPNJE"},
    {kLevelTime, "ČAS STOPNJE"},
    {kTotalPoints, "SKUPAJ TOČK"},
    {kTotalWords, "SKUPAJ BESED"},
    {kTotalTime, "SKUPNI ČAS"},
    {kBest, "NAJBOLJŠA"},
    {kTodaysStats, "DANAŠNJA STATISTIKA"},
    {kWeeklyStats, "TEDENSKA STATISTIKA"},
    {kAllTimeStats, "SKUPNA STATISTIKA"},
    {kBestWords, "NAJBOLJŠE BESEDE"},
    {kWordUsage, "NAJPOGOSTEJŠE BESEDE"},
    {kLetters, "ČRKOVNE"},
    {kBestGames, "NAJBOLJŠE IGRE"},
    {kHighestScores, "NAJVIŠJI REZULTATI"},
    {kFastestLevels, "NAJHITREJŠE STOPNJE"},
    {kTodaysBest, "NAJBOLJŠI DANES"},
    {kWeeklyBest, "NAJBOLJŠI TA TEDEN"},
    {kAllTimeBest, "NAJBOLJŠI DOSLEJ"},
    {kLeaderboards, "LESTVICE"},
    {kAchievements, "DOSEŽKI"},
}};

// "PIU'" is spelt with an apostrophe in place of the accent. The apostrophe is no letter, so it
// passes through the conversion and the charset has to be able to show it.
constexpr Table kItalian{{
    {kLoadingDictionary, "CARICO IL|DIZIONARIO"},
    {kGetReady, "PREPARATI"},
    {kGo, "VIA"},
    {kLevelCompleteBanner, "LIVELLO|COMPLETATO"},
    {kGameOverBanner, "PARTITA|FINITA"},
    {kTrack, "BRANO"},
    {kLevel, "LIVELLO"},
    {kPaused, "IN PAUSA"},
    {kPointAchievement, "PUNTI - NUOVO TRAGUARDO"},
    {kLetterWordAchievement, "LETTERE - NUOVO TRAGUARDO"},
    {kGameOver, "PARTITA FINITA"},
    {kLevelPoints, "PUNTI LIVELLO"},
    {kLevelWords, "PAROLE LIVELLO"},
    {kLevelTime, "TEMPO LIVELLO"},
    {kTotalPoints, "PUNTI TOTALI"},
    {kTotalWords, "PAROLE TOTALI"},
    {kTotalTime, "TEMPO TOTALE"},
    {kBest, "MIGLIORE"},
    {kTodaysStats, "STATISTICHE DI OGGI"},
    {kWeeklyStats, "ULTIMA SETTIMANA"},
    {kAllTimeStats, "STATISTICHE TOTALI"},
    {kBestWords, "PAROLE MIGLIORI"},
    {kWordUsage, "PAROLE PIU' USATE"},
    {kLetters, "LETTERE"},
    {kBestGames, "PARTITE MIGLIORI"},
    {kHighestScores, "PUNTEGGI MIGLIORI"},
    {kFastestLevels, "LIVELLI PIU' VELOCI"},
    {kTodaysBest, "I MIGLIORI DI OGGI"},
    {kWeeklyBest, "TOP DELLA SETTIMANA"},
    {kAllTimeBest, "I MIGLIORI DI SEMPRE"},
    {kLeaderboards, "CLASSIFICHE"},
    {kAchievements, "TRAGUARDI"},
}};

constexpr Table kTurkish{{
    {kLoadingDictionary, "SÖZLÜK|YÜKLENİYOR"},
    {kGetReady, "HAZIR OL"},
    {kGo, "BAŞLA"},
    {kLevelCompleteBanner, "SEVİYE|TAMAMLANDI"},
    {kGameOverBanner, "OYUN|BİTTİ"},
    {kTrack, "PARÇA"},
    {kLevel, "SEVİYE"},
    {kPaused, "DURAKLATILDI"},
    {kPointAchievement, "PUAN BAŞARIMI"},
    {kLetterWordAchievement, "HARFLİ KELİME BAŞARIMI"},
    {kGameOver, "OYUN BİTTİ"},
    {kLevelPoints, "SEVİYE PUANI"},
    {kLevelWords, "SEVİYE KELİMELERİ"},
    {kLevelTime, "SEVİYE SÜRESİ"},
    {kTotalPoints, "TOPLAM PUAN"},
    {kTotalWords, "TOPLAM KELİME"},
    {kTotalTime, "TOPLAM SÜRE"},
    {kBest, "EN İYİ"},
    {kTodaysStats, "BUGÜNÜN ÖZETİ"},
    {kWeeklyStats, "HAFTANIN ÖZETİ"},
    {kAllTimeStats, "GENEL ÖZET"},
    {kBestWords, "EN İYİ KELİMELER"},
    {kWordUsage, "EN SIK KELİMELER"},
    {kLetters, "HARFLİLER"},
    {kBestGames, "EN İYİ OYUNLAR"},
    {kHighestScores, "EN YÜKSEK PUANLAR"},
    {kFastestLevels, "EN HIZLI SEVİYELER"},
    {kTodaysBest, "GÜNÜN EN İYİLERİ"},
    {kWeeklyBest, "HAFTANIN EN İYİLERİ"},
    {kAllTimeBest, "GENEL SIRALAMA"},
    {kLeaderboards, "SIRALAMALAR"},
    {kAchievements, "BAŞARIMLAR"},
}};

// The order must match the Language enum, because Say uses the enum's value as the index. The
// check below looks inside each table but can't tell one language from another, so two swapped
// pointers would still build. A language added to kLanguages without a table leaves a null pointer
// here, which the check can't read at compile time, so the build stops.
constexpr std::array<const Table*, kLanguages.size()> kTables{
    &kEnglish, &kFrench, &kGerman, &kSpanish, &kSlovenian, &kItalian, &kTurkish};

// Compares each entry's phrase with its position. If kTrack and kLevel changed places, position 5
// would hold kLevel and the result would be false. A forgotten last entry is caught too: it is
// zero-filled, which makes its phrase kLoadingDictionary rather than kAchievements.
constexpr bool ListsEveryPhraseInOrder(const Table* table) {
  for (size_t i = 0; i < kPhraseCount; ++i) {
    if ((*table)[i].phrase != static_cast<Phrase>(i)) return false;
  }
  return true;
}
// Stops the build if a phrase is missing or out of place in any table, so that Say needs no check
// at run time.
static_assert(std::ranges::all_of(kTables, ListsEveryPhraseInOrder));

}  // namespace

// For kTrack in French, it takes the table at 1 and the entry at 5, "PISTE". Both arguments must
// be named enum values, as neither index is checked.
std::string Say(Phrase phrase, Language language) {
  const Table& table = *kTables[static_cast<size_t>(language)];
  // Converted afresh on each call. The "|" is no letter, so it survives for whoever lays out the
  // lines.
  return ToLetterCode(language, table[static_cast<size_t>(phrase)].text);
}

}  // namespace quillomar
