// SPDX-License-Identifier: MIT
#include "catalogue/Catalogue.h"

namespace catalogue {

namespace {

// Windows-1252 bytes; a literal is split after each hex escape so the next letter stays text.
constexpr std::array<std::string_view, CatalogRowCount> germanNames{{
    "[--Bolt Ace--]",              // 0
    "Bolt Ace Coupe (blau)",       // 1
    "Bolt Ace Coupe (dunkelblau)", // 2
    "Bolt Ace Coupe (braun)",      // 3
    "Bolt Ace Coupe (gr\xFC"
    "n)",                           // 4
    "Bolt Ace Coupe (rot)",         // 5
    "Bolt Ace Forder (blau)",       // 6
    "Bolt Ace Forder (dunkelblau)", // 7
    "Bolt Ace Forder (braun)",      // 8
    "Bolt Ace Forder (gr\xFC"
    "n)",                           // 9
    "Bolt Ace Forder (rot)",        // 10
    "Bolt Ace Pickup (blau)",       // 11
    "Bolt Ace Pickup (dunkelblau)", // 12
    "Bolt Ace Pickup (braun)",      // 13
    "Bolt Ace Pickup (gr\xFC"
    "n)",                             // 14
    "Bolt Ace Pickup (rot)",          // 15
    "Bolt Ace Runabout (blau)",       // 16
    "Bolt Ace Runabout (dunkelblau)", // 17
    "Bolt Ace Runabout (braun)",      // 18
    "Bolt Ace Runabout (gr\xFC"
    "n)",                            // 19
    "Bolt Ace Runabout (rot)",       // 20
    "Bolt Ace Touring (blau)",       // 21
    "Bolt Ace Touring (dunkelblau)", // 22
    "Bolt Ace Touring (braun)",      // 23
    "Bolt Ace Touring (gr\xFC"
    "n)",                          // 24
    "Bolt Ace Touring (rot)",      // 25
    "Bolt Ace Tudor (blau)",       // 26
    "Bolt Ace Tudor (dunkelblau)", // 27
    "Bolt Ace Tudor (braun)",      // 28
    "Bolt Ace Tudor (gr\xFC"
    "n)",                             // 29
    "Bolt Ace Tudor (rot)",           // 30
    "",                               // 31
    "[--Bolt Model B--]",             // 32
    "Bolt Model B Cabriolet (braun)", // 33
    "Bolt Model B Cabriolet (rot)",   // 34
    "Bolt Model B Cabriolet (gr\xFC"
    "n)",                                  // 35
    "Bolt Model B Cabriolet (dunkelblau)", // 36
    "Bolt Model B Coupe (braun)",          // 37
    "Bolt Model B Coupe (rot)",            // 38
    "Bolt Model B Coupe (gr\xFC"
    "n)",                              // 39
    "Bolt Model B Coupe (dunkelblau)", // 40
    "Bolt Model B Delivery (braun)",   // 41
    "Bolt Model B Delivery (rot)",     // 42
    "Bolt Model B Delivery (gr\xFC"
    "n)",                                 // 43
    "Bolt Model B Delivery (dunkelblau)", // 44
    "Bolt Model B Forder (braun)",        // 45
    "Bolt Model B Forder (rot)",          // 46
    "Bolt Model B Forder (gr\xFC"
    "n)",                               // 47
    "Bolt Model B Forder (dunkelblau)", // 48
    "Bolt Model B Pickup (braun)",      // 49
    "Bolt Model B Pickup (rot)",        // 50
    "Bolt Model B Pickup (gr\xFC"
    "n)",                               // 51
    "Bolt Model B Pickup (dunkelblau)", // 52
    "Bolt Model B Roadster (braun)",    // 53
    "Bolt Model B Roadster (rot)",      // 54
    "Bolt Model B Roadster (gr\xFC"
    "n)",                                 // 55
    "Bolt Model B Roadster (dunkelblau)", // 56
    "Bolt Model B Tudor (braun)",         // 57
    "Bolt Model B Tudor (rot)",           // 58
    "Bolt Model B Tudor (gr\xFC"
    "n)",                              // 59
    "Bolt Model B Tudor (dunkelblau)", // 60
    "",                                // 61
    "[--Bolt V8--]",                   // 62
    "Bolt V8 Coupe (gr\xFC"
    "n)",                   // 63
    "Bolt V8 Coupe (rot)",  // 64
    "Bolt V8 Coupe (blau)", // 65
    "Bolt V8 Coupe (grau)", // 66
    "Bolt V8 Forder (gr\xFC"
    "n)",                    // 67
    "Bolt V8 Forder (rot)",  // 68
    "Bolt V8 Forder (blau)", // 69
    "Bolt V8 Forder (grau)", // 70
    "Bolt V8 Roadster (gr\xFC"
    "n)",                      // 71
    "Bolt V8 Roadster (rot)",  // 72
    "Bolt V8 Roadster (blau)", // 73
    "Bolt V8 Roadster (grau)", // 74
    "Bolt V8 Touring (gr\xFC"
    "n)",                     // 75
    "Bolt V8 Touring (rot)",  // 76
    "Bolt V8 Touring (blau)", // 77
    "Bolt V8 Touring (grau)", // 78
    "Bolt V8 Tudor (gr\xFC"
    "n)",                       // 79
    "Bolt V8 Tudor (rot)",      // 80
    "Bolt V8 Tudor (blau)",     // 81
    "Bolt V8 Tudor (grau)",     // 82
    "",                         // 83
    "[--Brubaker--]",           // 84
    "Brubaker 4WD",             // 85
    "",                         // 86
    "[--Kalvo Speedster--]",    // 87
    "Kalvo Speedster (silber)", // 88
    "Kalvo Speedster (rot)",    // 89
    "Kalvo Speedster (gr\xFC"
    "n)",                         // 90
    "",                           // 91
    "[--Caesar--]",               // 92
    "Caesar 8C 2300 Racing",      // 93
    "Caesar 8C Mostro (rot)",     // 94
    "Caesar 8C Mostro (schwarz)", // 95
    "",                           // 96
    "[--Celeste--]",              // 97
    "Celeste Marquee (wei\xDF"
    ")",                        // 98
    "Celeste Marquee (braun)",  // 99
    "",                         // 100
    "[--Corrozella--]",         // 101
    "Corrozella C Otto (blau)", // 102
    "Corrozella C Otto (gr\xFC"
    "n)",                              // 103
    "",                                // 104
    "[--Crusader--]",                  // 105
    "Crusader Chromium Forder (blau)", // 106
    "Crusader Chromium Forder (pink)", // 107
    "Crusader Chromium Tudor (gr\xFC"
    "n)",                                   // 108
    "Crusader Chromium Tudor (dunkelblau)", // 109
    "",                                     // 110
    "[--Falconer--]",                       // 111
    "Falconer (blau)",                      // 112
    "Falconer (pink)",                      // 113
    "Falconer Gangster",                    // 114
    "Falconer Yellowcar",                   // 115
    "",                                     // 116
    "[--Guardian--]",                       // 117
    "Guardian Terraplane Coupe (pink)",     // 118
    "Guardian Terraplane Coupe (beige)",    // 119
    "Guardian Terraplane Coupe (schwarz)",  // 120
    "Guardian Terraplane Fordor (pink)",    // 121
    "Guardian Terraplane Fordor (beige)",   // 122
    "Guardian Terraplane Fordor (schwarz)", // 123
    "Guardian Terraplane Tudor (pink)",     // 124
    "Guardian Terraplane Tudor (beige)",    // 125
    "Guardian Terraplane Tudor (schwarz)",  // 126
    "",                                     // 127
    "[--Lassiter--]",                       // 128
    "Lassiter V16 Appolyon",                // 129
    "Lassiter V16 Charron",                 // 130
    "Lassiter V16 Fordor",                  // 131
    "Lassiter V16 Phaeton",                 // 132
    "Lassiter V16 Police",                  // 133
    "Lassiter V16 Roadster",                // 134
    "",                                     // 135
    "[--Schubert--]",                       // 136
    "Schubert Extra Six Fordor (gr\xFC"
    "n)", // 137
    "Schubert Extra Six Fordor (wei\xDF"
    ")",                                // 138
    "Schubert Extra Six Fordor (blau)", // 139
    "Schubert Extra Six Fordor Police", // 140
    "Schubert Extra Six Tudor (gr\xFC"
    "n)", // 141
    "Schubert Extra Six Tudor (wei\xDF"
    ") ",                              // 142
    "Schubert Extra Six Tudor (blau)", // 143
    "Schubert Extra Six Tudor Police", // 144
    "Schubert Six (rot)",              // 145
    "Schubert Six (wei\xDF"
    ")",                            // 146
    "Schubert Six (schwarz)",       // 147
    "Schubert Six Police",          // 148
    "",                             // 149
    "[--Silver Fletcher--]",        // 150
    "Silver Fletcher",              // 151
    "",                             // 152
    "[--Thor--]",                   // 153
    "Thor 810 Phaeton (orange)",    // 154
    "Thor 810 Phaeton (schwarz)",   // 155
    "Thor 810 Sedan (orange)",      // 156
    "Thor 810 Sedan (schwarz)",     // 157
    "Thor 812 Cabriolet (orange)",  // 158
    "Thor 812 Cabriolet (schwarz)", // 159
    "",                             // 160
    "[--Trautenberg--]",            // 161
    "Trautenberg Model J",          // 162
    "Trautenberg Racer",            // 163
    "",                             // 164
    "[--Ulver--]",                  // 165
    "Ulver Airstream Fordor (gr\xFC"
    "n-gelb)", // 166
    "Ulver Airstream Fordor (dunkelgr\xFC"
    "n)", // 167
    "Ulver Airstream Tudor (gr\xFC"
    "n-gelb)", // 168
    "Ulver Airstream Tudor (dunkelgr\xFC"
    "n)",                  // 169
    "",                    // 170
    "[--Wright--]",        // 171
    "Wright Coupe (blau)", // 172
    "Wright Coupe (rot)",  // 173
    "Wright Coupe (gr\xFC"
    "n)",                    // 174
    "Wright Coupe Gangster", // 175
    "Wright Fordor (blau)",  // 176
    "Wright Fordor (rot)",   // 177
    "Wright Fordor (gr\xFC"
    "n)",                 // 178
    "",                   // 179
    "[--andere Autos--]", // 180
    "Bolt Ambulance",     // 181
    "Bolt Firetruck",     // 182
    "Bolt Hearse",        // 183
    "Bolt Truck",         // 184
    "Bolt Truck covered", // 185
    "Bolt Truck Flatbed", // 186
    "",                   // 187
    "[--Prototypen--]",   // 188
    "Flamer",             // 189
    "Bob Mylan",          // 190
    "Disorder",           // 191
    "Speedee",            // 192
    "Luciferion",         // 193
    "Flame Spear",        // 194
    "Demoniac",           // 195
    "Masseur",            // 196
    "Masseur Taxi",       // 197
    "Crazy Horse",        // 198
    "HotRod",             // 199
    "BlackDragon",        // 200
    "Mutagen",            // 201
    "BlackMetal",         // 202
    "Bolt Thrower",       // 203
    "Hill Billy",         // 204
    "Flower Power",       // 205
    "Manta Prototype",    // 206
    "Manta Taxi",         // 207
}};

// Position is the only link between a name and its catalogue row, so each entry must sit at the
// same index here as in the other three tables. The array type does not enforce this fully: a
// surplus entry fails to compile, but a lost one, or a lost comma that joins two literals, still
// compiles, moves every later name up by one and leaves row 207 an empty view. The numbers at the
// line ends are the check to use after an edit. This table is plain ASCII, so every row is a
// single literal.
constexpr std::array<std::string_view, CatalogRowCount> englishNames{{
    "[--Bolt Ace--]",                        // 0
    "Bolt Ace Coupe (blue)",                 // 1
    "Bolt Ace Coupe (darkblue)",             // 2
    "Bolt Ace Coupe (brown)",                // 3
    "Bolt Ace Coupe (green)",                // 4
    "Bolt Ace Coupe (red)",                  // 5
    "Bolt Ace Forder (blue)",                // 6
    "Bolt Ace Forder (darkblue)",            // 7
    "Bolt Ace Forder (brown)",               // 8
    "Bolt Ace Forder (green)",               // 9
    "Bolt Ace Forder (red)",                 // 10
    "Bolt Ace Pickup (blue)",                // 11
    "Bolt Ace Pickup (darkblue)",            // 12
    "Bolt Ace Pickup (brown)",               // 13
    "Bolt Ace Pickup (green)",               // 14
    "Bolt Ace Pickup (red)",                 // 15
    "Bolt Ace Runabout (blue)",              // 16
    "Bolt Ace Runabout (darkblue)",          // 17
    "Bolt Ace Runabout (brown)",             // 18
    "Bolt Ace Runabout (green)",             // 19
    "Bolt Ace Runabout (red)",               // 20
    "Bolt Ace Touring (blue)",               // 21
    "Bolt Ace Touring (darkblue)",           // 22
    "Bolt Ace Touring (brown)",              // 23
    "Bolt Ace Touring (green)",              // 24
    "Bolt Ace Touring (red)",                // 25
    "Bolt Ace Tudor (blue)",                 // 26
    "Bolt Ace Tudor (darkblue)",             // 27
    "Bolt Ace Tudor (brown)",                // 28
    "Bolt Ace Tudor (green)",                // 29
    "Bolt Ace Tudor (red)",                  // 30
    "",                                      // 31
    "[--Bolt Model B--]",                    // 32
    "Bolt Model B Cabriolet (brown)",        // 33
    "Bolt Model B Cabriolet (red)",          // 34
    "Bolt Model B Cabriolet (green)",        // 35
    "Bolt Model B Cabriolet (darkblue)",     // 36
    "Bolt Model B Coupe (brown)",            // 37
    "Bolt Model B Coupe (red)",              // 38
    "Bolt Model B Coupe (green)",            // 39
    "Bolt Model B Coupe (darkblue)",         // 40
    "Bolt Model B Delivery (brown)",         // 41
    "Bolt Model B Delivery (red)",           // 42
    "Bolt Model B Delivery (green)",         // 43
    "Bolt Model B Delivery (darkblue)",      // 44
    "Bolt Model B Forder (brown)",           // 45
    "Bolt Model B Forder (red)",             // 46
    "Bolt Model B Forder (green)",           // 47
    "Bolt Model B Forder (darkblue)",        // 48
    "Bolt Model B Pickup (brown)",           // 49
    "Bolt Model B Pickup (red)",             // 50
    "Bolt Model B Pickup (green)",           // 51
    "Bolt Model B Pickup (darkblue)",        // 52
    "Bolt Model B Roadster (brown)",         // 53
    "Bolt Model B Roadster (red)",           // 54
    "Bolt Model B Roadster (green)",         // 55
    "Bolt Model B Roadster (darkblue)",      // 56
    "Bolt Model B Tudor (brown)",            // 57
    "Bolt Model B Tudor (red)",              // 58
    "Bolt Model B Tudor (green)",            // 59
    "Bolt Model B Tudor (darkblue)",         // 60
    "",                                      // 61
    "[--Bolt V8--]",                         // 62
    "Bolt V8 Coupe (green)",                 // 63
    "Bolt V8 Coupe (red)",                   // 64
    "Bolt V8 Coupe (blue)",                  // 65
    "Bolt V8 Coupe (grey)",                  // 66
    "Bolt V8 Forder (green)",                // 67
    "Bolt V8 Forder (red)",                  // 68
    "Bolt V8 Forder (blue)",                 // 69
    "Bolt V8 Forder (grey)",                 // 70
    "Bolt V8 Roadster (green)",              // 71
    "Bolt V8 Roadster (red)",                // 72
    "Bolt V8 Roadster (blue)",               // 73
    "Bolt V8 Roadster (grey)",               // 74
    "Bolt V8 Touring (green)",               // 75
    "Bolt V8 Touring (red)",                 // 76
    "Bolt V8 Touring (blue)",                // 77
    "Bolt V8 Touring (grey)",                // 78
    "Bolt V8 Tudor (green)",                 // 79
    "Bolt V8 Tudor (red)",                   // 80
    "Bolt V8 Tudor (blue)",                  // 81
    "Bolt V8 Tudor (grey)",                  // 82
    "",                                      // 83
    "[--Brubaker--]",                        // 84
    "Brubaker 4WD",                          // 85
    "",                                      // 86
    "[--Kalvo Speedster--]",                 // 87
    "Kalvo Speedster (silver)",              // 88
    "Kalvo Speedster (red)",                 // 89
    "Kalvo Speedster (green)",               // 90
    "",                                      // 91
    "[--Caesar--]",                          // 92
    "Caesar 8C 2300 Racing",                 // 93
    "Caesar 8C Mostro (red)",                // 94
    "Caesar 8C Mostro (black)",              // 95
    "",                                      // 96
    "[--Celeste--]",                         // 97
    "Celeste Marquee (white)",               // 98
    "Celeste Marquee (brown)",               // 99
    "",                                      // 100
    "[--Corrozella--]",                      // 101
    "Corrozella C Otto (blue)",              // 102
    "Corrozella C Otto (green)",             // 103
    "",                                      // 104
    "[--Crusader--]",                        // 105
    "Crusader Chromium Forder (blue)",       // 106
    "Crusader Chromium Forder (purple)",     // 107
    "Crusader Chromium Tudor (green)",       // 108
    "Crusader Chromium Tudor (darkblue)",    // 109
    "",                                      // 110
    "[--Falconer--]",                        // 111
    "Falconer (blue)",                       // 112
    "Falconer (purple)",                     // 113
    "Falconer Gangster",                     // 114
    "Falconer Yellowcar",                    // 115
    "",                                      // 116
    "[--Guardian--]",                        // 117
    "Guardian Terraplane Coupe (purple)",    // 118
    "Guardian Terraplane Coupe (beige)",     // 119
    "Guardian Terraplane Coupe (black)",     // 120
    "Guardian Terraplane Fordor (purple)",   // 121
    "Guardian Terraplane Fordor (beige)",    // 122
    "Guardian Terraplane Fordor (black)",    // 123
    "Guardian Terraplane Tudor (purple)",    // 124
    "Guardian Terraplane Tudor (beige)",     // 125
    "Guardian Terraplane Tudor (black)",     // 126
    "",                                      // 127
    "[--Lassiter--]",                        // 128
    "Lassiter V16 Appolyon",                 // 129
    "Lassiter V16 Charron",                  // 130
    "Lassiter V16 Fordor",                   // 131
    "Lassiter V16 Phaeton",                  // 132
    "Lassiter V16 Police",                   // 133
    "Lassiter V16 Roadster",                 // 134
    "",                                      // 135
    "[--Schubert--]",                        // 136
    "Schubert Extra Six Fordor (green)",     // 137
    "Schubert Extra Six Fordor (white)",     // 138
    "Schubert Extra Six Fordor (blue)",      // 139
    "Schubert Extra Six Fordor Police",      // 140
    "Schubert Extra Six Tudor (green)",      // 141
    "Schubert Extra Six Tudor (white) ",     // 142
    "Schubert Extra Six Tudor (blue)",       // 143
    "Schubert Extra Six Tudor Police",       // 144
    "Schubert Six (red)",                    // 145
    "Schubert Six (white)",                  // 146
    "Schubert Six (black)",                  // 147
    "Schubert Six Police",                   // 148
    "",                                      // 149
    "[--Silver Fletcher--]",                 // 150
    "Silver Fletcher",                       // 151
    "",                                      // 152
    "[--Thor--]",                            // 153
    "Thor 810 Phaeton (orange)",             // 154
    "Thor 810 Phaeton (black)",              // 155
    "Thor 810 Sedan (orange)",               // 156
    "Thor 810 Sedan (black)",                // 157
    "Thor 812 Cabriolet (orange)",           // 158
    "Thor 812 Cabriolet (black)",            // 159
    "",                                      // 160
    "[--Trautenberg--]",                     // 161
    "Trautenberg Model J",                   // 162
    "Trautenberg Racer",                     // 163
    "",                                      // 164
    "[--Ulver--]",                           // 165
    "Ulver Airstream Fordor (green-yellow)", // 166
    "Ulver Airstream Fordor (darkgreen)",    // 167
    "Ulver Airstream Tudor (green-yellow)",  // 168
    "Ulver Airstream Tudor (darkgreen)",     // 169
    "",                                      // 170
    "[--Wright--]",                          // 171
    "Wright Coupe (blue)",                   // 172
    "Wright Coupe (red)",                    // 173
    "Wright Coupe (green)",                  // 174
    "Wright Coupe Gangster",                 // 175
    "Wright Fordor (blue)",                  // 176
    "Wright Fordor (red)",                   // 177
    "Wright Fordor (green)",                 // 178
    "",                                      // 179
    "[--other cars--]",                      // 180
    "Bolt Ambulance",                        // 181
    "Bolt Firetruck",                        // 182
    "Bolt Hearse",                           // 183
    "Bolt Truck",                            // 184
    "Bolt Truck covered",                    // 185
    "Bolt Truck Flatbed",                    // 186
    "",                                      // 187
    "[--prototypes--]",                      // 188
    "Flamer",                                // 189
    "Bob Mylan",                             // 190
    "Disorder",                              // 191
    "Speedee",                               // 192
    "Luciferion",                            // 193
    "Flame Spear",                           // 194
    "Demoniac",                              // 195
    "Masseur",                               // 196
    "Masseur Taxi",                          // 197
    "Crazy Horse",                           // 198
    "HotRod",                                // 199
    "BlackDragon",                           // 200
    "Mutagen",                               // 201
    "BlackMetal",                            // 202
    "Bolt Thrower",                          // 203
    "Hill Billy",                            // 204
    "Flower Power",                          // 205
    "Manta Prototype",                       // 206
    "Manta Taxi",                            // 207
}};

// Windows-1252 has no c or e with caron and no u with ring, and this table writes those letters
// plain, as in row 3 (brown), row 5 (red) and row 107; only \xE9, \xED and \xE1 occur as escapes.
// Pieces of one name have no comma between them, and the row number stands after the last piece.
// Row 88 shows why the split matters: b is a hex digit, so "\xED" followed directly by "brn" would
// be read as the escape \xEDB, which does not fit a char. Joined, that name is 26 bytes for 26
// characters.
constexpr std::array<std::string_view, CatalogRowCount> czechNames{{
    "[--Bolt Ace--]", // 0
    "Bolt Ace Coupe (modr\xE9"
    ")", // 1
    "Bolt Ace Coupe (tmavo modr\xE9"
    ")", // 2
    "Bolt Ace Coupe (hned\xE9"
    ")", // 3
    "Bolt Ace Coupe (zelen\xE9"
    ")", // 4
    "Bolt Ace Coupe (cerven\xE9"
    ")", // 5
    "Bolt Ace Forder (modr\xE9"
    ")", // 6
    "Bolt Ace Forder (tmavo modr\xE9"
    ")", // 7
    "Bolt Ace Forder (hned\xE9"
    ")", // 8
    "Bolt Ace Forder (zelen\xE9"
    ")", // 9
    "Bolt Ace Forder (cerven\xE9"
    ")", // 10
    "Bolt Ace Pickup (modr\xE9"
    ")", // 11
    "Bolt Ace Pickup (tmavo modr\xE9"
    ")", // 12
    "Bolt Ace Pickup (hned\xE9"
    ")", // 13
    "Bolt Ace Pickup (zelen\xE9"
    ")", // 14
    "Bolt Ace Pickup (cerven\xE9"
    ")", // 15
    "Bolt Ace Runabout (modr\xE9"
    ")", // 16
    "Bolt Ace Runabout (tmavo modr\xE9"
    ")", // 17
    "Bolt Ace Runabout (hned\xE9"
    ")", // 18
    "Bolt Ace Runabout (zelen\xE9"
    ")", // 19
    "Bolt Ace Runabout (cerven\xE9"
    ")", // 20
    "Bolt Ace Touring (modr\xE9"
    ")", // 21
    "Bolt Ace Touring (tmavo modr\xE9"
    ")", // 22
    "Bolt Ace Touring (hned\xE9"
    ")", // 23
    "Bolt Ace Touring (zelen\xE9"
    ")", // 24
    "Bolt Ace Touring (cerven\xE9"
    ")", // 25
    "Bolt Ace Tudor (modr\xE9"
    ")", // 26
    "Bolt Ace Tudor (tmavo modr\xE9"
    ")", // 27
    "Bolt Ace Tudor (hned\xE9"
    ")", // 28
    "Bolt Ace Tudor (zelen\xE9"
    ")", // 29
    "Bolt Ace Tudor (cerven\xE9"
    ")",                  // 30
    "",                   // 31
    "[--Bolt Model B--]", // 32
    "Bolt Model B Cabriolet (hned\xE9"
    ")", // 33
    "Bolt Model B Cabriolet (cerven\xE9"
    ")", // 34
    "Bolt Model B Cabriolet (zelen\xE9"
    ")", // 35
    "Bolt Model B Cabriolet (tmavo modr\xE9"
    ")", // 36
    "Bolt Model B Coupe (hned\xE9"
    ")", // 37
    "Bolt Model B Coupe (cerven\xE9"
    ")", // 38
    "Bolt Model B Coupe (zelen\xE9"
    ")", // 39
    "Bolt Model B Coupe (tmavo modr\xE9"
    ")", // 40
    "Bolt Model B Delivery (hned\xE9"
    ")", // 41
    "Bolt Model B Delivery (cerven\xE9"
    ")", // 42
    "Bolt Model B Delivery (zelen\xE9"
    ")", // 43
    "Bolt Model B Delivery (tmavo modr\xE9"
    ")", // 44
    "Bolt Model B Forder (hned\xE9"
    ")", // 45
    "Bolt Model B Forder (cerven\xE9"
    ")", // 46
    "Bolt Model B Forder (zelen\xE9"
    ")", // 47
    "Bolt Model B Forder (tmavo modr\xE9"
    ")", // 48
    "Bolt Model B Pickup (hned\xE9"
    ")", // 49
    "Bolt Model B Pickup (cerven\xE9"
    ")", // 50
    "Bolt Model B Pickup (zelen\xE9"
    ")", // 51
    "Bolt Model B Pickup (tmavo modr\xE9"
    ")", // 52
    "Bolt Model B Roadster (hned\xE9"
    ")", // 53
    "Bolt Model B Roadster (cerven\xE9"
    ")", // 54
    "Bolt Model B Roadster (zelen\xE9"
    ")", // 55
    "Bolt Model B Roadster (tmavo modr\xE9"
    ")", // 56
    "Bolt Model B Tudor (hned\xE9"
    ")", // 57
    "Bolt Model B Tudor (cerven\xE9"
    ")", // 58
    "Bolt Model B Tudor (zelen\xE9"
    ")", // 59
    "Bolt Model B Tudor (tmavo modr\xE9"
    ")",             // 60
    "",              // 61
    "[--Bolt V8--]", // 62
    "Bolt V8 Coupe (zelen\xE9"
    ")", // 63
    "Bolt V8 Coupe (cerven\xE9"
    ")", // 64
    "Bolt V8 Coupe (modr\xE9"
    ")", // 65
    "Bolt V8 Coupe (sed\xE9"
    ")", // 66
    "Bolt V8 Forder (zelen\xE9"
    ")", // 67
    "Bolt V8 Forder (cerven\xE9"
    ")", // 68
    "Bolt V8 Forder (modr\xE9"
    ")", // 69
    "Bolt V8 Forder (sed\xE9"
    ")", // 70
    "Bolt V8 Roadster (zelen\xE9"
    ")", // 71
    "Bolt V8 Roadster (cerven\xE9"
    ")", // 72
    "Bolt V8 Roadster (modr\xE9"
    ")", // 73
    "Bolt V8 Roadster (sed\xE9"
    ")", // 74
    "Bolt V8 Touring (zelen\xE9"
    ")", // 75
    "Bolt V8 Touring (cerven\xE9"
    ")", // 76
    "Bolt V8 Touring (modr\xE9"
    ")", // 77
    "Bolt V8 Touring (sed\xE9"
    ")", // 78
    "Bolt V8 Tudor (zelen\xE9"
    ")", // 79
    "Bolt V8 Tudor (cerven\xE9"
    ")", // 80
    "Bolt V8 Tudor (modr\xE9"
    ")", // 81
    "Bolt V8 Tudor (sed\xE9"
    ")",                     // 82
    "",                      // 83
    "[--Brubaker--]",        // 84
    "Brubaker 4WD",          // 85
    "",                      // 86
    "[--Kalvo Speedster--]", // 87
    "Kalvo Speedster (str\xED"
    "brn\xE9"
    ")", // 88
    "Kalvo Speedster (cerven\xE9"
    ")", // 89
    "Kalvo Speedster (zelen\xE9"
    ")",                     // 90
    "",                      // 91
    "[--Caesar--]",          // 92
    "Caesar 8C 2300 Racing", // 93
    "Caesar 8C Mostro (cerven\xE9"
    ")", // 94
    "Caesar 8C Mostro (cern\xE9"
    ")",             // 95
    "",              // 96
    "[--Celeste--]", // 97
    "Celeste Marquee (b\xED"
    "l\xE9"
    ")", // 98
    "Celeste Marquee (hned\xE9"
    ")",                // 99
    "",                 // 100
    "[--Corrozella--]", // 101
    "Corrozella C Otto (modr\xE9"
    ")", // 102
    "Corrozella C Otto (zelen\xE9"
    ")",              // 103
    "",               // 104
    "[--Crusader--]", // 105
    "Crusader Chromium Forder (modr\xE9"
    ")", // 106
    "Crusader Chromium Forder (ruzov\xE9"
    ")", // 107
    "Crusader Chromium Tudor (zelen\xE9"
    ")", // 108
    "Crusader Chromium Tudor (tmavo modr\xE9"
    ")",              // 109
    "",               // 110
    "[--Falconer--]", // 111
    "Falconer (modr\xE9"
    ")", // 112
    "Falconer (ruzov\xE9"
    ")",                  // 113
    "Falconer Gangster",  // 114
    "Falconer Yellowcar", // 115
    "",                   // 116
    "[--Guardian--]",     // 117
    "Guardian Terraplane Coupe (ruzov\xE9"
    ")", // 118
    "Guardian Terraplane Coupe (b\xE9"
    "zov\xE9"
    ")", // 119
    "Guardian Terraplane Coupe (cern\xE9"
    ")", // 120
    "Guardian Terraplane Fordor (ruzov\xE9"
    ")", // 121
    "Guardian Terraplane Fordor (b\xE9"
    "zov\xE9"
    ")", // 122
    "Guardian Terraplane Fordor (cern\xE9"
    ")", // 123
    "Guardian Terraplane Tudor (ruzov\xE9"
    ")", // 124
    "Guardian Terraplane Tudor (b\xE9"
    "zov\xE9"
    ")", // 125
    "Guardian Terraplane Tudor (cern\xE9"
    ")",                     // 126
    "",                      // 127
    "[--Lassiter--]",        // 128
    "Lassiter V16 Appolyon", // 129
    "Lassiter V16 Charron",  // 130
    "Lassiter V16 Fordor",   // 131
    "Lassiter V16 Phaeton",  // 132
    "Lassiter V16 Police",   // 133
    "Lassiter V16 Roadster", // 134
    "",                      // 135
    "[--Schubert--]",        // 136
    "Schubert Extra Six Fordor (zelen\xE9"
    ")", // 137
    "Schubert Extra Six Fordor (b\xED"
    "l\xE9"
    ")", // 138
    "Schubert Extra Six Fordor (modr\xE9"
    ")",                                // 139
    "Schubert Extra Six Fordor Police", // 140
    "Schubert Extra Six Tudor (zelen\xE9"
    ")", // 141
    "Schubert Extra Six Tudor (b\xED"
    "l\xE9"
    ") ", // 142
    "Schubert Extra Six Tudor (modr\xE9"
    ")",                               // 143
    "Schubert Extra Six Tudor Police", // 144
    "Schubert Six (cerven\xE9"
    ")", // 145
    "Schubert Six (b\xED"
    "l\xE9"
    ")", // 146
    "Schubert Six (cern\xE9"
    ")",                     // 147
    "Schubert Six Police",   // 148
    "",                      // 149
    "[--Silver Fletcher--]", // 150
    "Silver Fletcher",       // 151
    "",                      // 152
    "[--Thor--]",            // 153
    "Thor 810 Phaeton (oranzov\xE9"
    ")", // 154
    "Thor 810 Phaeton (cern\xE9"
    ")", // 155
    "Thor 810 Sedan (oranzov\xE9"
    ")", // 156
    "Thor 810 Sedan (cern\xE9"
    ")", // 157
    "Thor 812 Cabriolet (oranzov\xE9"
    ")", // 158
    "Thor 812 Cabriolet (cern\xE9"
    ")",                   // 159
    "",                    // 160
    "[--Trautenberg--]",   // 161
    "Trautenberg Model J", // 162
    "Trautenberg Racer",   // 163
    "",                    // 164
    "[--Ulver--]",         // 165
    "Ulver Airstream Fordor (tmavozlut\xE9"
    ")", // 166
    "Ulver Airstream Fordor (tmavozelen\xE9"
    ")", // 167
    "Ulver Airstream Tudor (tmavozlut\xE9"
    ")", // 168
    "Ulver Airstream Tudor (tmavozelen\xE9"
    ")",            // 169
    "",             // 170
    "[--Wright--]", // 171
    "Wright Coupe (modr\xE9"
    ")", // 172
    "Wright Coupe (cerven\xE9"
    ")", // 173
    "Wright Coupe (zelen\xE9"
    ")",                     // 174
    "Wright Coupe Gangster", // 175
    "Wright Fordor (modr\xE9"
    ")", // 176
    "Wright Fordor (cerven\xE9"
    ")", // 177
    "Wright Fordor (zelen\xE9"
    ")", // 178
    "",  // 179
    "[--jin\xE1"
    " auta--]",           // 180
    "Bolt Ambulance",     // 181
    "Bolt Firetruck",     // 182
    "Bolt Hearse",        // 183
    "Bolt Truck",         // 184
    "Bolt Truck covered", // 185
    "Bolt Truck Flatbed", // 186
    "",                   // 187
    "[--prototypy--]",    // 188
    "Flamer",             // 189
    "Bob Mylan",          // 190
    "Disorder",           // 191
    "Speedee",            // 192
    "Luciferion",         // 193
    "Flame Spear",        // 194
    "Demoniac",           // 195
    "Masseur",            // 196
    "Masseur Taxi",       // 197
    "Crazy Horse",        // 198
    "HotRod",             // 199
    "BlackDragon",        // 200
    "Mutagen",            // 201
    "BlackMetal",         // 202
    "Bolt Thrower",       // 203
    "Hill Billy",         // 204
    "Flower Power",       // 205
    "Manta Prototype",    // 206
    "Manta Taxi",         // 207
}};

// The only accented letter here is \xE9, and the splits follow the colours that use it. In the
// first block each body takes five rows, in the order blue, dark blue, brown, green, red, so row =
// 1 + 5 * body + colour: body 3 with colour 1 gives row 17, the dark blue Runabout, and the split
// rows are 2, 7, 12, 17, 22 and 27. The Model B block starts at row 33 with four colours per body
// and dark blue last, so its split rows run from 36 to 60 in steps of four.
constexpr std::array<std::string_view, CatalogRowCount> frenchNames{{
    "[--Bolt Ace--]",        // 0
    "Bolt Ace Coupe (bleu)", // 1
    "Bolt Ace Coupe (bleu fonc\xE9"
    ")",                      // 2
    "Bolt Ace Coupe (brun)",  // 3
    "Bolt Ace Coupe (vert)",  // 4
    "Bolt Ace Coupe (rouge)", // 5
    "Bolt Ace Forder (bleu)", // 6
    "Bolt Ace Forder (bleu fonc\xE9"
    ")",                       // 7
    "Bolt Ace Forder (brun)",  // 8
    "Bolt Ace Forder (vert)",  // 9
    "Bolt Ace Forder (rouge)", // 10
    "Bolt Ace Pickup (bleu)",  // 11
    "Bolt Ace Pickup (bleu fonc\xE9"
    ")",                        // 12
    "Bolt Ace Pickup (brun)",   // 13
    "Bolt Ace Pickup (vert)",   // 14
    "Bolt Ace Pickup (rouge)",  // 15
    "Bolt Ace Runabout (bleu)", // 16
    "Bolt Ace Runabout (bleu fonc\xE9"
    ")",                         // 17
    "Bolt Ace Runabout (brun)",  // 18
    "Bolt Ace Runabout (vert)",  // 19
    "Bolt Ace Runabout (rouge)", // 20
    "Bolt Ace Touring (bleu)",   // 21
    "Bolt Ace Touring (bleu fonc\xE9"
    ")",                        // 22
    "Bolt Ace Touring (brun)",  // 23
    "Bolt Ace Touring (vert)",  // 24
    "Bolt Ace Touring (rouge)", // 25
    "Bolt Ace Tudor (bleu)",    // 26
    "Bolt Ace Tudor (bleu fonc\xE9"
    ")",                              // 27
    "Bolt Ace Tudor (brun)",          // 28
    "Bolt Ace Tudor (vert)",          // 29
    "Bolt Ace Tudor (rouge)",         // 30
    "",                               // 31
    "[--Bolt Model B--]",             // 32
    "Bolt Model B Cabriolet (brun)",  // 33
    "Bolt Model B Cabriolet (rouge)", // 34
    "Bolt Model B Cabriolet (vert)",  // 35
    "Bolt Model B Cabriolet (bleu fonc\xE9"
    ")",                          // 36
    "Bolt Model B Coupe (brun)",  // 37
    "Bolt Model B Coupe (rouge)", // 38
    "Bolt Model B Coupe (vert)",  // 39
    "Bolt Model B Coupe (bleu fonc\xE9"
    ")",                             // 40
    "Bolt Model B Delivery (brun)",  // 41
    "Bolt Model B Delivery (rouge)", // 42
    "Bolt Model B Delivery (vert)",  // 43
    "Bolt Model B Delivery (bleu fonc\xE9"
    ")",                           // 44
    "Bolt Model B Forder (brun)",  // 45
    "Bolt Model B Forder (rouge)", // 46
    "Bolt Model B Forder (vert)",  // 47
    "Bolt Model B Forder (bleu fonc\xE9"
    ")",                           // 48
    "Bolt Model B Pickup (brun)",  // 49
    "Bolt Model B Pickup (rouge)", // 50
    "Bolt Model B Pickup (vert)",  // 51
    "Bolt Model B Pickup (bleu fonc\xE9"
    ")",                             // 52
    "Bolt Model B Roadster (brun)",  // 53
    "Bolt Model B Roadster (rouge)", // 54
    "Bolt Model B Roadster (vert)",  // 55
    "Bolt Model B Roadster (bleu fonc\xE9"
    ")",                          // 56
    "Bolt Model B Tudor (brun)",  // 57
    "Bolt Model B Tudor (rouge)", // 58
    "Bolt Model B Tudor (vert)",  // 59
    "Bolt Model B Tudor (bleu fonc\xE9"
    ")",                        // 60
    "",                         // 61
    "[--Bolt V8--]",            // 62
    "Bolt V8 Coupe (vert)",     // 63
    "Bolt V8 Coupe (rouge)",    // 64
    "Bolt V8 Coupe (bleu)",     // 65
    "Bolt V8 Coupe (gris)",     // 66
    "Bolt V8 Forder (vert)",    // 67
    "Bolt V8 Forder (rouge)",   // 68
    "Bolt V8 Forder (bleu)",    // 69
    "Bolt V8 Forder (gris)",    // 70
    "Bolt V8 Roadster (vert)",  // 71
    "Bolt V8 Roadster (rouge)", // 72
    "Bolt V8 Roadster (bleu)",  // 73
    "Bolt V8 Roadster (gris)",  // 74
    "Bolt V8 Touring (vert)",   // 75
    "Bolt V8 Touring (rouge)",  // 76
    "Bolt V8 Touring (bleu)",   // 77
    "Bolt V8 Touring (gris)",   // 78
    "Bolt V8 Tudor (vert)",     // 79
    "Bolt V8 Tudor (rouge)",    // 80
    "Bolt V8 Tudor (bleu)",     // 81
    "Bolt V8 Tudor (gris)",     // 82
    "",                         // 83
    "[--Brubaker--]",           // 84
    "Brubaker 4WD",             // 85
    "",                         // 86
    "[--Kalvo Speedster--]",    // 87
    "Kalvo Speedster (argent\xE9"
    ")",                               // 88
    "Kalvo Speedster (rouge)",         // 89
    "Kalvo Speedster (vert)",          // 90
    "",                                // 91
    "[--Caesar--]",                    // 92
    "Caesar 8C 2300 Racing",           // 93
    "Caesar 8C Mostro (rouge)",        // 94
    "Caesar 8C Mostro (noir)",         // 95
    "",                                // 96
    "[--Celeste--]",                   // 97
    "Celeste Marquee (blanc)",         // 98
    "Celeste Marquee (brun)",          // 99
    "",                                // 100
    "[--Corrozella--]",                // 101
    "Corrozella C Otto (bleu)",        // 102
    "Corrozella C Otto (vert)",        // 103
    "",                                // 104
    "[--Crusader--]",                  // 105
    "Crusader Chromium Forder (bleu)", // 106
    "Crusader Chromium Forder (ros\xE9"
    ")",                              // 107
    "Crusader Chromium Tudor (vert)", // 108
    "Crusader Chromium Tudor (bleu fonc\xE9"
    ")",               // 109
    "",                // 110
    "[--Falconer--]",  // 111
    "Falconer (bleu)", // 112
    "Falconer (ros\xE9"
    ")",                  // 113
    "Falconer Gangster",  // 114
    "Falconer Yellowcar", // 115
    "",                   // 116
    "[--Guardian--]",     // 117
    "Guardian Terraplane Coupe (ros\xE9"
    ")",                                 // 118
    "Guardian Terraplane Coupe (beige)", // 119
    "Guardian Terraplane Coupe (noir)",  // 120
    "Guardian Terraplane Fordor (ros\xE9"
    ")",                                  // 121
    "Guardian Terraplane Fordor (beige)", // 122
    "Guardian Terraplane Fordor (noir)",  // 123
    "Guardian Terraplane Tudor (ros\xE9"
    ")",                                 // 124
    "Guardian Terraplane Tudor (beige)", // 125
    "Guardian Terraplane Tudor (noir)",  // 126
    "",                                  // 127
    "[--Lassiter--]",                    // 128
    "Lassiter V16 Appolyon",             // 129
    "Lassiter V16 Charron",              // 130
    "Lassiter V16 Fordor",               // 131
    "Lassiter V16 Phaeton",              // 132
    "Lassiter V16 Police",               // 133
    "Lassiter V16 Roadster",             // 134
    "",                                  // 135
    "[--Schubert--]",                    // 136
    "Schubert Extra Six Fordor (vert)",  // 137
    "Schubert Extra Six Fordor (blanc)", // 138
    "Schubert Extra Six Fordor (bleu)",  // 139
    "Schubert Extra Six Fordor Police",  // 140
    "Schubert Extra Six Tudor (vert)",   // 141
    "Schubert Extra Six Tudor (blanc) ", // 142
    "Schubert Extra Six Tudor (bleu)",   // 143
    "Schubert Extra Six Tudor Police",   // 144
    "Schubert Six (rouge)",              // 145
    "Schubert Six (blanc)",              // 146
    "Schubert Six (noir)",               // 147
    "Schubert Six Police",               // 148
    "",                                  // 149
    "[--Silver Fletcher--]",             // 150
    "Silver Fletcher",                   // 151
    "",                                  // 152
    "[--Thor--]",                        // 153
    "Thor 810 Phaeton (orange)",         // 154
    "Thor 810 Phaeton (noir)",           // 155
    "Thor 810 Sedan (orange)",           // 156
    "Thor 810 Sedan (noir)",             // 157
    "Thor 812 Cabriolet (orange)",       // 158
    "Thor 812 Cabriolet (noir)",         // 159
    "",                                  // 160
    "[--Trautenberg--]",                 // 161
    "Trautenberg Model J",               // 162
    "Trautenberg Racer",                 // 163
    "",                                  // 164
    "[--Ulver--]",                       // 165
    "Ulver Airstream Fordor (jaune fonc\xE9"
    ")", // 166
    "Ulver Airstream Fordor (vert fonc\xE9"
    ")", // 167
    "Ulver Airstream Tudor (jaune fonc\xE9"
    ")", // 168
    "Ulver Airstream Tudor (vert fonc\xE9"
    ")",                     // 169
    "",                      // 170
    "[--Wright--]",          // 171
    "Wright Coupe (bleu)",   // 172
    "Wright Coupe (rouge)",  // 173
    "Wright Coupe (vert)",   // 174
    "Wright Coupe Gangster", // 175
    "Wright Fordor (bleu)",  // 176
    "Wright Fordor (rouge)", // 177
    "Wright Fordor (vert)",  // 178
    "",                      // 179
    "[--autres voitures--]", // 180
    "Bolt Ambulance",        // 181
    "Bolt Firetruck",        // 182
    "Bolt Hearse",           // 183
    "Bolt Truck",            // 184
    "Bolt Truck covered",    // 185
    "Bolt Truck Flatbed",    // 186
    "",                      // 187
    "[--prototypes--]",      // 188
    "Flamer",                // 189
    "Bob Mylan",             // 190
    "Disorder",              // 191
    "Speedee",               // 192
    "Luciferion",            // 193
    "Flame Spear",           // 194
    "Demoniac",              // 195
    "Masseur",               // 196
    "Masseur Taxi",          // 197
    "Crazy Horse",           // 198
    "HotRod",                // 199
    "BlackDragon",           // 200
    "Mutagen",               // 201
    "BlackMetal",            // 202
    "Bolt Thrower",          // 203
    "Hill Billy",            // 204
    "Flower Power",          // 205
    "Manta Prototype",       // 206
    "Manta Taxi",            // 207
}};

} // namespace

// Picks one of the four tables and returns it by reference, with no copy and no allocation. The
// tables are constexpr objects with static storage and their views point at string literals, so
// both the reference and each view stay valid for the whole run and may be kept by a caller. The
// index into the result is the one SelectedIndex and rowKind use: position 64 is the red Bolt V8
// Coupe in every language, so a list filled in this order can pass its position straight to the
// lookup. Header rows hold bracketed text and separators an empty view, and both must stay in the
// list to keep positions aligned.
const std::array<std::string_view, CatalogRowCount>& displayNames(DisplayLanguage language)
{
    // The language decides only the wording, never the number or order of rows, so a selected
    // index keeps its meaning when the language changes. Text does not: row 107 reads "pink" in
    // German and "purple" in English, and row 180 is a translated header. Code that has to
    // remember a car across a language change should therefore hold the index and not the name.
    // There is no default label, which lets compilers that check switches over enums report an
    // enumerator without a case; a new language needs both a table of 208 names and a case here.
    switch (language) {
    case DisplayLanguage::German:
        // The bytes are Windows-1252, not UTF-8: in row 4 the u with umlaut is the single byte
        // \xFC, which is not valid UTF-8 on its own. Text from this table, and likewise from the
        // Czech and French ones, has to be converted or drawn with that code page.
        return germanNames;
    case DisplayLanguage::English:
        // Being pure ASCII, these names have the same bytes in Windows-1252 and in UTF-8, so a
        // display that works in English does not prove that the encoding is handled correctly for
        // the other three languages.
        return englishNames;
    case DisplayLanguage::Czech:
        // These bytes also follow the code page named in the header, so a caller needs no separate
        // code page for Czech.
        return czechNames;
    case DisplayLanguage::French:
        // A name's length differs between languages, so no caller can carry a width over from one
        // table to another: row 2 takes 27 bytes here and 25 in English.
        return frenchNames;
    }
    // Reached when the value matches none of the four cases, for example an integer cast to the
    // enum. German is then the fallback, so the caller still gets a full table of 208 rows and has
    // no failure to handle. The return must stay even while every language has a case: an enum
    // object can hold a value without an enumerator, and running off the end of a function that
    // returns a reference is undefined behaviour.
    return germanNames;
}

} // namespace catalogue
