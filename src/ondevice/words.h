/*
 * Holds the wording of the on-device services as compile-time tables, with the seven languages of
 * each text side by side. Every entry keeps one order: English, Italian, French, Spanish,
 * Portuguese, German, Dutch. OnDeviceSocial passes such an entry to CLang::translate and puts the
 * result on its sheet. Position alone ties a string to its language, so a new text needs all seven
 * in that order. Amounts in the tips and goals are plain words tied to no constant, and have to be
 * edited by hand in every language when a rule of the game changes.
 */
#pragma once

#include "core/lang.h"

/// What the on-device services say, in the seven languages.
namespace words {

using Translations = CLang::Translations;

// English and Dutch share the word, so the first and last strings are equal and both must stay.
// Without the first, each language would move up one place and Italian would stand where English
// belongs.
inline constexpr Translations TIP{"TIP", "CONSIGLIO", "ASTUCE", "CONSEJO", "DICA", "TIPP", "TIP"};

/// Tips for the mahjong game.
inline constexpr std::array<Translations, 5> MAHJONG_TIPS{{
    {"Any flower matches any flower, and any season any season.",
     "Ogni fiore si abbina a ogni fiore, e ogni stagione a ogni stagione.",
     "Toutes les fleurs vont ensemble, et toutes les saisons aussi.",
     "Todas las flores combinan entre sí, y todas las estaciones también.",
     "Todas as flores combinam entre si, e todas as estações também.",
     "Jede Blume passt zu jeder Blume, jede Jahreszeit zu jeder Jahreszeit.",
     "Elke bloem past bij elke bloem, en elk seizoen bij elk seizoen."},
    {"Clear tall stacks and long rows first: they hold the most tiles.",
     "Libera prima le pile alte e le file lunghe: bloccano più tessere.",
     "Commencez par les hautes piles et les longues rangées : elles bloquent le plus de tuiles.",
     "Despeja primero las pilas altas y las filas largas: bloquean más fichas.",
     "Comece pelas pilhas altas e pelas fileiras longas: elas prendem mais peças.",
     "Räume zuerst hohe Stapel und lange Reihen ab: Sie blockieren die meisten Steine.",
     "Ruim eerst hoge stapels en lange rijen op: die blokkeren de meeste stenen."},
    {"Every four tiles that you remove earn a coin, win or lose.",
     "Ogni quattro tessere rimosse guadagni una moneta, anche se perdi.",
     "Quatre tuiles retirées rapportent une pièce, même en cas de défaite.",
     "Cada cuatro fichas retiradas te dan una moneda, ganes o pierdas.",
     "A cada quatro peças removidas você ganha uma moeda, vencendo ou perdendo.",
     "Je vier entfernte Steine bringen eine Münze, ob du gewinnst oder nicht.",
     "Elke vier weggehaalde stenen leveren een munt op, of je nu wint of verliest."},
    {"When all four tiles of a kind are free, it is safe to take them.",
     "Se tutte e quattro le tessere uguali sono libere, prendile senza timore.",
     "Quand quatre tuiles identiques sont libres, retirez-les sans risque.",
     "Si las cuatro fichas iguales están libres, retíralas sin miedo.",
     "Se as quatro peças iguais estiverem livres, você pode tirá-las sem risco.",
     "Sind alle vier gleichen Steine frei, kannst du sie gefahrlos nehmen.",
     "Zijn alle vier gelijke stenen vrij, dan kun je ze veilig weghalen."},
    {"A hint costs ten points, and the next pair scores nothing.",
     "Un indizio costa dieci punti, e la coppia successiva non vale nulla.",
     "Un indice coûte dix points, et la paire suivante ne rapporte rien.",
     "Una pista cuesta diez puntos, y la siguiente pareja no suma nada.",
     "Uma dica custa dez pontos, e o próximo par não vale nada.",
     "Ein Tipp kostet zehn Punkte, und das nächste Paar bringt nichts.",
     "Een hint kost tien punten, en het volgende paar levert niets op."},
}};

/// Tips for the memory game.
inline constexpr std::array<Translations, 4> MEMORY_TIPS{{
    {"Each level shows its cards face up for a moment: learn all you can.",
     "Ogni livello mostra le carte scoperte per un attimo: memorizzane più che puoi.",
     "Chaque niveau montre ses cartes un instant : retenez-en le plus possible.",
     "Cada nivel muestra sus cartas un momento: memoriza todas las que puedas.",
     "Cada nível mostra as cartas por um instante: memorize o máximo que puder.",
     "Jedes Level zeigt seine Karten kurz offen: Merk dir so viele wie möglich.",
     "Elk level toont de kaarten even open: onthoud er zoveel mogelijk."},
    {"Every pair that you find adds five seconds to the clock.",
     "Ogni coppia trovata aggiunge cinque secondi al tempo.", "Chaque paire trouvée ajoute cinq secondes au chrono.",
     "Cada pareja que encuentras suma cinco segundos al reloj.",
     "Cada par que você encontra acrescenta cinco segundos ao relógio.",
     "Jedes gefundene Paar bringt fünf Sekunden mehr auf die Uhr.",
     "Elk gevonden paar zet vijf seconden extra op de klok."},
    {"The sooner you find the next pair, the more points it scores.",
     "Più in fretta trovi la coppia successiva, più punti vale.",
     "Plus vite vous trouvez la paire suivante, plus elle rapporte de points.",
     "Cuanto antes encuentres la siguiente pareja, más puntos vale.",
     "Quanto mais rápido você encontrar o próximo par, mais pontos ele vale.",
     "Je schneller du das nächste Paar findest, desto mehr Punkte bringt es.",
     "Hoe sneller je het volgende paar vindt, hoe meer punten het oplevert."},
    {"When the time runs out, every 150 points earn a coin.",
     "Quando il tempo scade, ogni 150 punti valgono una moneta.",
     "Quand le temps est écoulé, chaque tranche de 150 points rapporte une pièce.",
     "Cuando se acaba el tiempo, cada 150 puntos te dan una moneda.",
     "Quando o tempo acaba, cada 150 pontos valem uma moeda.", "Ist die Zeit um, bringen je 150 Punkte eine Münze.",
     "Als de tijd om is, levert elke 150 punten een munt op."},
}};

// The sentence points at layouts in view, so it belongs on a page that shows some. It also
// promises more of them in the level menu.
inline constexpr Translations MORE_LAYOUTS{"These layouts and more await you in the level menu.",
                                           "Questi e altri schemi ti aspettano nel menu dei livelli.",
                                           "Ces plateaux et bien d'autres vous attendent dans le menu des niveaux.",
                                           "Estos diseños y otros más te esperan en el menú de niveles.",
                                           "Estes e outros tabuleiros esperam por você no menu de níveis.",
                                           "Diese und weitere Spielfelder warten im Levelmenü auf dich.",
                                           "Deze en meer speelvelden wachten op je in het levelmenu."};

// Two strings share a row, read across and then down: English and Italian, French and Spanish,
// Portuguese and German, then Dutch alone. The text promises a reward, so it suits only a clip
// that gives one.
inline constexpr Translations WATCH_TO_THE_END{
    "Watch to the end for your reward.",          "Guarda fino alla fine per il premio.",
    "Regardez jusqu'au bout pour la récompense.", "Míralo hasta el final para tu premio.",
    "Assista até o fim para ganhar o prêmio.",    "Sieh bis zum Ende zu für deine Belohnung.",
    "Kijk tot het einde voor je beloning."};

// Asks the player to close because notices::showClip reports through `onClosed` whether the clip
// was watched to its end. It is true only once the countdown has run out; shown earlier, it would
// promise a reward for a clip that was cut short. The rows read across here too.
inline constexpr Translations REWARD_EARNED{
    "Well done! Close to collect your reward.",    "Fatto! Chiudi per ritirare il premio.",
    "Bravo ! Fermez pour recevoir la récompense.", "¡Listo! Cierra para recoger tu premio.",
    "Pronto! Feche para receber o prêmio.",        "Geschafft! Schließen und Belohnung abholen.",
    "Klaar! Sluit om je beloning op te halen."};

// A question: "but_confirm" on the login sheet is the yes, and closing the sheet without it is the
// no. The second sentence is a promise to the player, so a login that sends anything would have to
// change it in all seven languages. The label has a fixed area of 4.2 by 1.25 units, and the Dutch
// text is longer than the English, so try more than English after an edit.
inline constexpr Translations ALLOW_LOGIN{
    "Use this device's profile for sharing and invitations? Nothing leaves the device.",
    "Usare il profilo di questo dispositivo per condivisioni e inviti? Nulla lascia il dispositivo.",
    "Utiliser le profil de cet appareil pour partager et inviter ? Rien ne quitte l'appareil.",
    "¿Usar el perfil de este dispositivo para compartir e invitar? Nada sale del dispositivo.",
    "Usar o perfil deste dispositivo para compartilhar e convidar? Nada sai do dispositivo.",
    "Das Profil dieses Geräts zum Teilen und Einladen verwenden? Nichts verlässt das Gerät.",
    "Het profiel van dit apparaat gebruiken om te delen en uit te nodigen? Niets verlaat het apparaat."};

// Title of the sheet that shareLink opens, on the narrow panel. Lengths differ widely: SHARE has 5
// letters, COMPARTILHAR has 12.
inline constexpr Translations SHARE{"SHARE", "CONDIVIDI", "PARTAGER", "COMPARTIR", "COMPARTILHAR", "TEILEN", "DELEN"};

// Title of the sheet that appRequest opens, on the same narrow panel. Dutch is the longest with 19
// characters, counting the space, against 14 in English. The first row holds four languages, so
// Portuguese begins the second.
inline constexpr Translations INVITE{"INVITE FRIENDS",  "INVITA GLI AMICI", "INVITER DES AMIS",   "INVITAR A AMIGOS",
                                     "CONVIDAR AMIGOS", "FREUNDE EINLADEN", "VRIENDEN UITNODIGEN"};

// The past tense holds because showAndCopy copies first and opens the sheet with this label
// afterwards. Links and invitations both use it, so the text names neither.
inline constexpr Translations COPIED{"Copied to the clipboard. Paste it wherever you like.",
                                     "Copiato negli appunti. Incollalo dove vuoi.",
                                     "Copié dans le presse-papiers. Collez-le où vous voulez.",
                                     "Copiado al portapapeles. Pégalo donde quieras.",
                                     "Copiado para a área de transferência. Cole onde quiser.",
                                     "In die Zwischenablage kopiert. Füge es ein, wo du magst.",
                                     "Gekopieerd naar het klembord. Plak het waar je wilt."};

// Both members have the same type, so an entry with the two swapped still compiles and shows the
// goal as the name. In the entries below, the first inner braces hold the name in capitals, and
// the second hold the goal as a short instruction without a full stop.
struct Achievement {
    Translations name;
    Translations goal;
};

// The one goal here that asks for no win, so it cannot be decided by the result of a game.
inline constexpr Achievement WELCOME{
    {"WELCOME", "BENVENUTO", "BIENVENUE", "BIENVENIDA", "BEM-VINDO", "WILLKOMMEN", "WELKOM"},
    {"Sign in", "Accedi", "Connectez-vous", "Inicia sesión", "Faça login", "Melde dich an", "Meld je aan"}};

// PRINCIPIANTE stands three times, for Italian, Spanish and Portuguese, and BEGINNER twice, for
// English and Dutch. These repeats hold places in the order and are not duplicates to remove.
inline constexpr Achievement BEGINNER{
    {"BEGINNER", "PRINCIPIANTE", "DÉBUTANT", "PRINCIPIANTE", "PRINCIPIANTE", "ANFÄNGER", "BEGINNER"},
    {"Win an easy layout", "Vinci uno schema facile", "Gagnez un plateau facile", "Gana un diseño fácil",
     "Vença um tabuleiro fácil", "Gewinne ein leichtes Spielfeld", "Win een makkelijk speelveld"}};

// The middle of three steps that differ only in the difficulty they name. One win on a medium
// layout is enough by these words.
inline constexpr Achievement INTERMEDIATE{
    {"INTERMEDIATE", "INTERMEDIO", "CONFIRMÉ", "INTERMEDIO", "INTERMEDIÁRIO", "FORTGESCHRITTEN", "GEVORDERD"},
    {"Win a medium layout", "Vinci uno schema medio", "Gagnez un plateau moyen", "Gana un diseño medio",
     "Vença um tabuleiro médio", "Gewinne ein mittleres Spielfeld", "Win een gemiddeld speelveld"}};

// French and Dutch both say EXPERT, while German has EXPERTE and Spanish EXPERTO, so the
// near-equal spellings are four separate entries.
inline constexpr Achievement ADVANCED{{"ADVANCED", "ESPERTO", "EXPERT", "EXPERTO", "AVANÇADO", "EXPERTE", "EXPERT"},
                                      {"Win a hard layout", "Vinci uno schema difficile", "Gagnez un plateau difficile",
                                       "Gana un diseño difícil", "Vença um tabuleiro difícil",
                                       "Gewinne ein schweres Spielfeld", "Win een moeilijk speelveld"}};

// Asks for the goals of BEGINNER, INTERMEDIATE and ADVANCED together: wins on easy and hard alone
// make two of the three and fall short. The number is written out in every language, so a fourth
// difficulty would mean new words in all seven.
inline constexpr Achievement MASTER{{"MASTER", "MAESTRO", "MAÎTRE", "MAESTRO", "MESTRE", "MEISTER", "MEESTER"},
                                    {"Win at all three difficulties", "Vinci a tutte e tre le difficoltà",
                                     "Gagnez aux trois niveaux de difficulté", "Gana en las tres dificultades",
                                     "Vença nas três dificuldades", "Gewinne in allen drei Schwierigkeiten",
                                     "Win op alle drie de niveaus"}};

// By these words ten minutes exactly is too slow: a win at 9:59 meets the goal, one at 10:00 does
// not. A check agrees with the text only if it compares with a strict less-than. No difficulty is
// named, so a win on an easy layout counts as well.
inline constexpr Achievement FAST{
    {"SWIFT HANDS", "MANI VELOCI", "MAINS AGILES", "MANOS RÁPIDAS", "MÃOS RÁPIDAS", "FLINKE HÄNDE", "VLUGGE HANDEN"},
    {"Win in under ten minutes", "Vinci in meno di dieci minuti", "Gagnez en moins de dix minutes",
     "Gana en menos de diez minutos", "Vença em menos de dez minutos", "Gewinne in unter zehn Minuten",
     "Win binnen tien minuten"}};

} // namespace words
