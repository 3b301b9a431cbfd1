# Reads our layout table, data/layouts/layouts.csv (file,klid,hkl,language,role; see its header).
# Source it; it defines functions only.

velmora_layout_table="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../data/layouts" && pwd)/layouts.csv"

# velmora_layout_rows ROLE...: prints "file klid hkl language role" for every row of one of the
# roles, in the table's order.
velmora_layout_rows() {
    local file klid hkl language role wanted
    [ -r "$velmora_layout_table" ] || { echo "no layout table at $velmora_layout_table" >&2; return 1; }
    # A last row without a line end still counts.
    while IFS=, read -r file klid hkl language role || [ -n "$file" ]; do
        case $file in ''|'#'*|file) continue ;; esac
        for wanted in "$@"; do
            if [ "$role" = "$wanted" ]; then
                echo "$file $klid $hkl $language $role"
                break
            fi
        done
    done <"$velmora_layout_table"
}

# The layouts installed in the Wine test prefix as "KLID:FILE.dll ...": every language's standard
# layout and the others marked installed.
velmora_prefix_layout_entries() {
    local file klid rest entries=()
    while read -r file klid rest; do
        entries+=("$klid:$file.dll")
    done < <(velmora_layout_rows standard installed)
    echo "${entries[*]}"
}

# The KLIDs of the standard layouts, in the table's order ("00000409 00000419 ...").
velmora_standard_klids() {
    local file klid rest klids=()
    while read -r file klid rest; do
        klids+=("$klid")
    done < <(velmora_layout_rows standard)
    echo "${klids[*]}"
}
