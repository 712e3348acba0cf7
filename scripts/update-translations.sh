#!/usr/bin/env bash
# The catalogues of the texts the player reads (resources/Locale/*.po), kept complete.
#
#   scripts/update-translations.sh          extracts every Tr("...") and TrMark("...") text of src/ into
#                                           resources/Locale/pomerel.pot, merges it into each
#                                           language's .po, fills the English one, and lists the
#                                           texts still waiting for a translator
#   scripts/update-translations.sh --check  changes nothing: fails, naming the texts, when a
#                                           Tr("...") text of src/ has no translation in some .po
#                                           (the catalogue test runs this)
#
# A new text: run the script, write its translation into every .po it names (keep "{0}", "{1}", …
# in the translation), run it again until it names none.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
locale="$root/resources/Locale"
mode="${1:-update}"

extract() {  # the template of every Tr text in the sources, to $1
    (cd "$root" && find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
        xgettext --files-from=- --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr:1 --keyword=TrMark:1 \
            --package-name=pomerel --sort-output --add-location=file --no-wrap --output="$1")
}

# The untranslated and fuzzy entries of a .po, as their msgid lines (each output's first entry is
# the header, left out).
list_waiting() {
    local only
    for only in --untranslated --only-fuzzy; do
        msgattrib "$only" --no-obsolete --no-location --no-wrap "$1" |
            awk '/^msgid / { n++; keep = (n > 1) } /^msgstr/ { keep = 0 } keep'
    done
}

missing=0
case "$mode" in
    --check)
        template="$(mktemp)"
        trap 'rm -f "$template"' EXIT
        extract "$template"
        for po in "$locale"/*.po; do
            # msgcmp counts an untranslated or fuzzy entry as missing.
            if ! msgcmp "$po" "$template" 2>"$template.out"; then
                echo "$(basename "$po"): texts without a translation:"
                # msgcmp names each text by a line of its entry: in the template when the .po lacks
                # it, in the .po when it is there untranslated or fuzzy.  Print the msgids.
                { grep -E '^[^:]+:[0-9]+: this message (is used but not defined|is untranslated|needs to be reviewed)' \
                      "$template.out" || true; } |
                    while IFS=: read -r file line _; do
                        awk -v at="$line" '/^msgid / { text = $0; open = 1; next }
                                           /^"/ && open { text = text "\n" $0; next }
                                           { open = 0 }
                                           NR >= at { print text; exit }' "$file"
                    done
                missing=1
            fi
            rm -f "$template.out"
        done
        if [ "$missing" -ne 0 ]; then
            echo "Run scripts/update-translations.sh and translate the texts it lists." >&2
            exit 1
        fi
        echo "every Tr text of src/ is translated in $(ls "$locale"/*.po | wc -l) catalogues"
        ;;
    update)
        extract "$locale/pomerel.pot"
        sed -i '/^"POT-Creation-Date:/d' "$locale/pomerel.pot"
        for po in "$locale"/*.po; do
            # English is the game's own language: a text reads as written unless en.po says otherwise
            # (the terms, such as "Level", have their English wording there), so a changed English
            # text is never matched to its old wording.
            if [ "$(basename "$po")" = en.po ]; then
                msgmerge --quiet --update --backup=none --no-wrap --sort-output --no-fuzzy-matching "$po" "$locale/pomerel.pot"
                msgen --no-wrap --sort-output -o "$po" "$po"
            else
                msgmerge --quiet --update --backup=none --no-wrap --sort-output "$po" "$locale/pomerel.pot"
            fi
            waiting="$(list_waiting "$po")"
            if [ -n "$waiting" ]; then
                echo "$(basename "$po"): texts to translate (or to check, where marked fuzzy):"
                echo "$waiting"
                missing=1
            fi
        done
        [ "$missing" -eq 0 ] && echo "every catalogue is complete"
        ;;
    *) echo "usage: scripts/update-translations.sh [--check]" >&2; exit 2 ;;
esac
