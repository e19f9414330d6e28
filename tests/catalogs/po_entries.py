"""Reads the entries of a .po or .pot file: (context, msgid, msgstr, flags, locations)."""
import re


def unquote(parts):
    text = "".join(parts)
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t", "r": "\r"}.get(m.group(1), m.group(1)),
                  text)


def entries(path):
    result = []
    entry = {"ctx": None, "id": None, "str": None, "flags": "", "locs": [], "obsolete": False}
    field = None

    def flush():
        nonlocal entry
        if entry["id"] is not None:
            result.append(entry)
        entry = {"ctx": None, "id": None, "str": None, "flags": "", "locs": [], "obsolete": False}

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("#~"):
                entry["obsolete"] = True
                continue
            if not line.strip():
                flush()
                field = None
                continue
            if line.startswith("#,"):
                entry["flags"] += line[2:]
            elif line.startswith("#:"):
                entry["locs"] += line[2:].split()
            elif line.startswith("#"):
                pass
            else:
                m = re.match(r'^(msgctxt|msgid|msgstr)\s+"(.*)"$', line)
                if m:
                    if m.group(1) == "msgctxt" and entry["id"] is not None:
                        flush()
                    field = {"msgctxt": "ctx", "msgid": "id", "msgstr": "str"}[m.group(1)]
                    entry[field] = [m.group(2)]
                elif line.startswith('"') and field:
                    entry[field].append(line[1:-1])
    flush()
    for e in result:
        for k in ("ctx", "id", "str"):
            if e[k] is not None:
                e[k] = unquote(e[k])
    return [e for e in result if not e["obsolete"]]
