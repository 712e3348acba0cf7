// The subcommands of pomerel-sim, one line each: name, function, arguments, what it does.
// A new subcommand is one source file defining `int Function(const SimArgs&)` plus one line here.
// Included twice by SimCommand.h (declarations) and SimCommand.cpp (the table); no include guard.
POMEREL_SIM_COMMAND("level-fmt", RunLevelFmt, "FILE", "print the level text written back as the game writes it")
POMEREL_SIM_COMMAND("level-info", RunLevelInfo, "FILE", "print the level's id, moves, star thresholds and usable colours as one JSON line")
POMEREL_SIM_COMMAND("play", RunPlay, "(--level N | --level-file FILE) [--runs R] [--seed S] [--bot random|greedy|lookahead] [--boosters rocket,bomb,rainbow] [--record FILE] [--plays FILE] [--json]", "play the level R times with a bot and print runs, wins, winRate, avgMovesUsed, stars, avgScore, taps, tapsPerSecond")
POMEREL_SIM_COMMAND("tap", RunTap, "(--level N | --level-file FILE) [--seed S] TAP [TAP ...] [--json]", "make the taps (X,Y, hammer@X,Y, horizontal@X,Y, vertical@X,Y, shuffle) and print state, score, movesLeft, goalsLeft, refused and the board")
POMEREL_SIM_COMMAND("replay", RunReplay, "FILE", "play a recorded game again; exits 1 naming the first difference")
POMEREL_SIM_COMMAND("levels", RunLevels, "download --server URL --name ADMIN --out DIR", "sign in as the administrator ADMIN and write the server's editor levels as level files and their list")
POMEREL_SIM_COMMAND("generate", RunGenerate, "[--from N] [--to M] [--levels N,...] [--threads T] [--keep 1,...] [--out DIR]", "design the levels N..M (or only those listed), tune their moves with the bots to the curve of difficulty, check each is winnable, and write them with the level list (progress on stderr)")
POMEREL_SIM_COMMAND("report", RunReport, "[--from N] [--to M] [--runs R] [--lookahead-runs L] [--threads T] [--players FILE] [--csv FILE] [--md FILE] [--png FILE]", "play the shipped levels N..M with both bots and write the designer table (CSV, Markdown) and the win-rate plot against the target (PNG), with the players' figures beside them when given")
POMEREL_SIM_COMMAND("families", RunFamilies, "", "print each family of the levels: the tutorial level that introduces it, a tab, its name")
