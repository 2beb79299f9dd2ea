/*
 * Describes the statistics and leaderboard pages as one constant table, with each page's heading,
 * source of rows, titles and links to its neighbours. The statistics pages form one chain and the
 * leaderboards another, and both begin and end at the main menu. Pages refer to each other by
 * scene name, so the names must agree exactly.
 */
#include "records/list_pages.h"

namespace quillomar {
namespace {

// Given as `column_top` by some of the pages; the others keep the default of ListPage.
constexpr double kLowColumns = 0.8;

// The way home with the zoom effect. Links that name "mainmenu" directly get the default effect
// instead.
constexpr Link kZoomHome{"mainmenu", Effect::kZoomOutIn};

// Copies a link's scene and effect and sets its third value to true, so the same destination can
// be used with or without the click.
constexpr Link WithClick(Link link) { return {link.scene, link.effect, true}; }

// The neighbours' `next` and `previous` mirror each other, so adding or removing a page means
// changing the links on both sides of it. `back` is separate and may skip pages: the all-time
// leaderboard goes back to today's. A page with a `board` starts with WaitingRows until its answer
// comes. Each board needs its own `cache` text, as BoardColumns builds file names from it: "Week"
// gives LastLeadboardBestWeekLeft.txt and LastLeadboardBestWeekRight.txt, and two boards with the
// same text would overwrite each other's lists.
constexpr ListPage kPages[] = {
    {
        .scene = "statisticstoday",
        .heading = Phrase::kTodaysStats,
        .rows = TodayRows,
        .previous = WithClick(kZoomHome),
        .next = {"statisticsweekly"},
        .back = kZoomHome,
        .share_title = "Todays stats",
    },
    {
        .scene = "statisticsweekly",
        .heading = Phrase::kWeeklyStats,
        .rows = WeekRows,
        .previous = {"statisticstoday"},
        .next = {"statisticsalltime"},
        .back = {"statisticstoday"},
        .share_title = "Weekly stats",
    },
    {
        .scene = "statisticsalltime",
        .heading = Phrase::kAllTimeStats,
        .rows = AllTimeRows,
        .previous = {"statisticsweekly"},
        .next = {"statistics"},
        .share_title = "All time stats",
    },
    {
        .scene = "statistics",
        .heading = Phrase::kBestWords,
        .rows = BestWordRows,
        .previous = {"statisticsalltime"},
        .next = {"statsmostused"},
        .back = {"statisticsalltime"},
        .share_title = "Best Words",
    },
    {
        .scene = "statsmostused",
        .heading = Phrase::kWordUsage,
        .rows = MostUsedRows,
        .column_top = kLowColumns,
        .previous = {"statistics"},
        .next = {"statsbestgames"},
        .share_title = "Most Used Words",
    },
    {
        .scene = "statsbestgames",
        .heading = Phrase::kBestGames,
        .rows = BestGameRows,
        .column_top = kLowColumns,
        .previous = {"statsmostused"},
        .next = {"statshighestscores"},
        .share_title = "Best Games",
    },
    {
        .scene = "statshighestscores",
        .heading = Phrase::kHighestScores,
        .rows = HighestScoreRows,
        .column_top = kLowColumns,
        .previous = {"statsbestgames"},
        .next = {"statsfastestlevels"},
        .share_title = "Highest Scores",
    },
    {
        .scene = "statsfastestlevels",
        .heading = Phrase::kFastestLevels,
        .rows = FastestLevelRows,
        .previous = {"statshighestscores"},
        .next = {"statsbestletters"},
        .share_title = "Fastest Levels",
    },
    {
        .scene = "statsbestletters",
        .heading = Phrase::kLetters,
        .rows = WordLengthRows,
        .column_top = kLowColumns,
        .previous = {"statsfastestlevels"},
        .next = WithClick({"mainmenu"}),
        .back = WithClick({"mainmenu"}),
        .share_title = "Best {} Letter Words",
        .steps_through_lengths = true,
    },
    {
        .scene = "leaderboardbesttoday",
        .heading = Phrase::kTodaysBest,
        .rows = WaitingRows,
        .previous = WithClick(kZoomHome),
        .next = {"leaderboardbestweek"},
        .back = kZoomHome,
        .share_title = "Todays best",
        .mail_title = "Todays stats",
        .board = Leaderboard{.window = DateWindow{.days_back = 1, .end_first = true},
                             .cache = "Today",
                             .empty_notice = "NO SCORES TODAY"},
    },
    {
        .scene = "leaderboardbestweek",
        .heading = Phrase::kWeeklyBest,
        .rows = WaitingRows,
        .previous = WithClick({"leaderboardbesttoday"}),
        .next = {"leaderboardbestscores"},
        .back = kZoomHome,
        .share_title = "Weekly best",
        .mail_title = "Weekly stats",
        .board = Leaderboard{.window = DateWindow{.days_back = 7}, .cache = "Week"},
    },
    {
        .scene = "leaderboardbestscores",
        .heading = Phrase::kAllTimeBest,
        .rows = WaitingRows,
        .previous = WithClick({"leaderboardbestweek"}),
        .next = kZoomHome,
        .back = {"leaderboardbesttoday"},
        .share_title = "All time best",
        .mail_title = "All time stats",
        .board = Leaderboard{.cache = "Score"},
    },
};

}  // namespace

// The span refers to the constant table itself, which lasts as long as the program, so callers may
// keep it.
std::span<const ListPage> ListPages() { return kPages; }

}  // namespace quillomar
