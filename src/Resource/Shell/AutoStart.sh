#!/bin/sh
#V1.0.17
# Starts the analyser program. Before that it installs a replacement program
# from a service USB stick or a staged upgrade, but only when its MD5 sum
# matches the sum in the check file next to it, and applies a staged root
# file system with it.
#
# An install never leaves a damaged file in place: the program and every
# file of the tree are copied beside what they replace, checked, and only
# then renamed over it. A staged upgrade that cannot be installed stays
# staged for the next start, and its firmware waits aside meanwhile, so that
# the old program does not flash it.
#
# The folders follow the program's own overrides:
#   TQ310_ROOT     the application folder (default /root/TQ310)
#   TQ310_SYSROOT  prefix of device and system paths (default empty)
# TQ310_AUTOSTART_SLEEP replaces every pause (seconds) when set.

ROOT=${TQ310_ROOT:-/root/TQ310}
SYS=${TQ310_SYSROOT:-}
APP="$ROOT/TQ310"
UPGRADE="$ROOT/Upgrade"
# Beside the program, so that one rename puts the copy in place.
NEW_APP="$ROOT/TQ310.new"
# The replaced program, kept while a tree goes in with it.
OLD_APP="$ROOT/TQ310.old"
# The journal of an install with a tree: an empty file whose name is the
# state. RENAMING stands while the program and the tree are renamed in (a
# start puts back what went in), CLEANING once all of it is in (a start
# removes the hidden names). Beside the staging folder, not in it: the
# program replaces that folder whole when it stages an upgrade. The walk it
# belongs to is the staged tree that holds WALK_TAG.
RENAMING="$ROOT/AutoStart.renaming"
CLEANING="$ROOT/AutoStart.cleaning"
WALK_TAG="$UPGRADE/rootfs/.tq310walk"
# Written when a start could not put back the renames RENAMING stands for,
# and read by the program, which tells it: that refusal may stand at every
# start, and nothing is installed meanwhile. It goes before RENAMING does.
# Where a root file system gone read-only refuses it, it goes to the
# system's tmpfs instead: gone at the next boot, whose start refuses and
# records again.
REFUSED="$ROOT/AutoStart.refused"
REFUSED_RUN="$SYS/tmp/AutoStart.refused"
# The program flashes MCU at its start whenever it is there; MCU_HELD is
# where the firmware waits until the program it came with is installed.
MCU="$UPGRADE/TQ310_MCU.bin"
MCU_HELD="$UPGRADE/TQ310_MCU.bin.held"
CR=$(printf '\r')

pause() {
    sleep "${TQ310_AUTOSTART_SLEEP:-$1}"
}

# byte_count: prints the number of bytes on standard input; false, and
# prints nothing, when wc could not count them.
byte_count() {
    count=$(wc -c) || return 1
    # Some wc put blanks before the number.
    count=${count#"${count%%[! ]*}"}
    case "$count" in
        "" | *[!0123456789]*) return 1 ;;
    esac
    printf '%s\n' "$count"
}

# sum_of CHECKFILE: prints the TQ310_MD5 value of a check file; 1, and
# prints nothing, when the file holds none; 2 when it could not be read,
# which says nothing about the file. The file is text: it is never run and
# its value never expanded. It holds a value when it is at most 4096 bytes
# long, holds no NUL byte and exactly one line that begins with
# "TQ310_MD5=", and the rest of that line, less a CR at its end, is 32
# lower-case hex digits. The program reads the file by the same rules.
sum_of() {
    [ -f "$1" ] || return 1
    size=$(byte_count < "$1") || return 2
    [ "$size" -le 4096 ] || return 1
    # The shell's read drops NUL bytes, so they are counted apart. The dot
    # tells a whole read from one that tr gave up, and keeps the line ends
    # at the end.
    plain=$(tr -d '\000' < "$1" && echo .) || return 2
    plain=$(printf '%s' "${plain%.}" | byte_count) || return 2
    [ "$plain" -eq "$size" ] || return 1
    lines=0
    value=""
    while IFS= read -r line || [ -n "$line" ]; do
        case "$line" in
            TQ310_MD5=*)
                lines=$((lines + 1))
                value=${line#TQ310_MD5=}
                value=${value%"$CR"}
                ;;
        esac
    done < "$1"
    [ "$lines" -eq 1 ] || return 1
    case "$value" in
        *[!0123456789abcdef]*) return 1 ;;
    esac
    [ "${#value}" -eq 32 ] || return 1
    printf '%s\n' "$value"
}

# md5_of FILE: prints the MD5 sum of FILE; false, and prints nothing, when
# md5sum could not compute it.
md5_of() {
    [ -f "$1" ] || return 1
    # From standard input: for some file names md5sum starts its line with
    # a backslash.
    sum=$(md5sum < "$1") || return 1
    sum=${sum%% *}
    case "$sum" in
        "" | *[!0123456789abcdef]*) return 1 ;;
    esac
    [ "${#sum}" -eq 32 ] || return 1
    printf '%s\n' "$sum"
}

# md5_matches FILE CHECKFILE: 0 when the MD5 sum of FILE equals the
# TQ310_MD5 value of CHECKFILE, which is left in $expected; 2 when the sum
# of FILE could not be computed or CHECKFILE could not be read, which says
# nothing about either; 1 else.
md5_matches() {
    calc=$(md5_of "$1")
    computed=$?
    expected=$(sum_of "$2")
    readable=$?
    echo "calcMd5:$calc"
    echo "chkMd5:$expected"
    if [ "$computed" -ne 0 ]; then
        echo "md5sum failed"
        return 2
    fi
    if [ "$readable" -eq 2 ]; then
        echo "MD5 file not read"
        return 2
    fi
    [ -n "$expected" ] && [ "$calc" = "$expected" ]
}

# hold_firmware: sets the staged firmware aside, where the program does not
# flash it.
hold_firmware() {
    if [ -f "$MCU" ]; then
        mv -f "$MCU" "$MCU_HELD" || echo "hold TQ310_MCU.bin failed"
    fi
}

# copy_program FILE SUM: copies FILE to NEW_APP; true when the copy is whole
# and executable. Whatever a failed copy wrote (a full disk, a refused or a
# damaged read) is removed again.
copy_program() {
    if cp -f "$1" "$NEW_APP" && [ "$(md5_of "$NEW_APP")" = "$2" ] && chmod +x "$NEW_APP"; then
        return 0
    fi
    echo "copy TQ310 failed"
    rm -f "$NEW_APP"
    return 1
}

# The staged tree goes over "/" in three walks, each over the same entries
# in the same order. tree_stage copies every file beside its target, under
# a hidden name in the target's folder (so on its file system), and
# compares it with its source; tree_put renames each copy over its target,
# keeping what it replaces under a second hidden name; then tree_clean
# removes those, or tree_undo puts them back; which of the two a start after
# a power cut owes is what the journal says, never what the disk looks like.
# A folder that is not there yet is built whole under its hidden name and
# renamed in as one. An entry that was not there leaves a mark under the
# second name, so that tree_undo never removes a file it cannot tell from
# one it put in: it may run again over its own work after a power cut. Each
# walk takes SOURCE TARGET and "top" for the top of the tree, whose hidden
# entries are no part of it. The walks recurse: they use their own
# arguments after a call of themselves, never other variables.

# tree_names FOLDER NAME: $dst, and beside it $new (the copy) and $old (what
# it replaces; for an entry that was not there, an empty mark of the other
# kind: a file for a folder, a folder for a file or link).
tree_names() {
    dst="$1/$2"
    new="$1/.$2.tq310new"
    old="$1/.$2.tq310old"
}

# entry_is_folder PATH: a folder, not a link to one.
entry_is_folder() {
    [ -d "$1" ] && [ ! -L "$1" ]
}

# narrow FOLDER LIKE: takes from FOLDER, just made by mkdir, each
# permission that LIKE lacks, so that it ends as cp makes a folder: LIKE's
# permissions less the umask.
narrow() {
    perms=$(ls -ld "$2") || return 1
    perms=${perms#?}
    arg=""
    for who in u g o; do
        less=""
        for bit in r w x; do
            case "$perms" in
                [-ST]*) less=$less$bit ;;
            esac
            perms=${perms#?}
        done
        [ -z "$less" ] || arg=$arg${arg:+,}$who-$less
    done
    [ -z "$arg" ] || chmod "$arg" "$1"
}

# tree_stage SOURCE TARGET [top|fresh]: "fresh" when TARGET is a folder
# being built under its hidden name, whose entries take their own names.
# False at the first copy that fails or differs from its source.
tree_stage() {
    for e in "$1"/* "$1"/.[!.]* "$1"/..?*; do
        [ -e "$e" ] || [ -L "$e" ] || continue
        name=${e##*/}
        case "$3$name" in top.*) continue ;; esac
        tree_names "$2" "$name"
        if [ "$3" = fresh ]; then
            new=$dst
        elif [ -e "$new" ] || [ -L "$new" ] || [ -e "$old" ] || [ -L "$old" ]; then
            # What an install cut short by a power cut left.
            rm -rf "$new" "$old" || return 1
        fi
        if entry_is_folder "$e"; then
            if [ "$3" != fresh ] && [ -d "$dst" ]; then
                tree_stage "$e" "$dst" || return 1
            elif [ "$3" = fresh ] || { [ ! -e "$dst" ] && [ ! -L "$dst" ]; }; then
                mkdir "$new" && narrow "$new" "$e" && tree_stage "$e" "$new" fresh || return 1
            else
                echo "rootfs: $dst is no folder"
                return 1
            fi
        elif [ "$3" != fresh ] && [ -d "$dst" ]; then
            echo "rootfs: $dst is a folder"
            return 1
        elif [ -f "$e" ] && [ ! -L "$e" ]; then
            # A file that is replaced keeps its mode and owner, as under cp.
            if [ "$3" != fresh ] && [ -f "$dst" ] && [ ! -L "$dst" ]; then
                cp -p "$dst" "$new" || return 1
            fi
            if ! cp -f "$e" "$new" || ! cmp -s "$e" "$new"; then
                echo "rootfs: copy of $e differs"
                return 1
            fi
        else
            # A link is copied as a link.
            cp -R "$e" "$new" || return 1
            [ -e "$new" ] || [ -L "$new" ] || return 1
        fi
    done
    return 0
}

# tree_put SOURCE TARGET [top]: renames the copies into place. False at the
# first rename that fails; tree_undo then puts back what went in.
tree_put() {
    for e in "$1"/* "$1"/.[!.]* "$1"/..?*; do
        [ -e "$e" ] || [ -L "$e" ] || continue
        name=${e##*/}
        case "$3$name" in top.*) continue ;; esac
        tree_names "$2" "$name"
        if entry_is_folder "$e" && ! entry_is_folder "$new"; then
            tree_put "$e" "$dst" || return 1
            continue
        fi
        if [ -L "$dst" ]; then
            cp -R "$dst" "$old" || return 1
        elif [ -e "$dst" ]; then
            # A second name for the file that is replaced: it costs no room.
            ln "$dst" "$old" || return 1
        elif entry_is_folder "$new"; then
            touch "$old" || return 1
        else
            mkdir "$old" || return 1
        fi
        mv -f "$new" "$dst" || return 1
    done
    return 0
}

# tree_undo SOURCE TARGET [top]: after tree_put, or what is left of one,
# puts every target back as it was and removes every hidden name. Sets
# $unput when a target could not be put back or a name not removed; its old
# file then stays under its hidden name.
tree_undo() {
    for e in "$1"/* "$1"/.[!.]* "$1"/..?*; do
        [ -e "$e" ] || [ -L "$e" ] || continue
        name=${e##*/}
        case "$3$name" in top.*) continue ;; esac
        tree_names "$2" "$name"
        if [ -e "$new" ] || [ -L "$new" ]; then
            # Never renamed in. The copy goes last: as long as it is there,
            # the target is known to be the old one.
            rm -rf "$old" "$new" || unput=1
        elif entry_is_folder "$e"; then
            if [ -e "$old" ]; then
                # A folder that was not there.
                rm -rf "$dst" "$old" || unput=1
            elif [ -d "$dst" ]; then
                tree_undo "$e" "$dst"
            fi
        elif entry_is_folder "$old"; then
            # A file that was not there.
            rm -rf "$dst" "$old" || unput=1
        elif [ -e "$old" ] || [ -L "$old" ]; then
            if ! mv -f "$old" "$dst"; then
                echo "rootfs: $dst not put back"
                unput=1
            fi
        fi
    done
}

# tree_clean SOURCE TARGET [top]: removes every hidden name. Sets
# $unclean when one could not be removed.
tree_clean() {
    for e in "$1"/* "$1"/.[!.]* "$1"/..?*; do
        [ -e "$e" ] || [ -L "$e" ] || continue
        name=${e##*/}
        case "$3$name" in top.*) continue ;; esac
        tree_names "$2" "$name"
        if [ -e "$new" ] || [ -L "$new" ] || [ -e "$old" ] || [ -L "$old" ]; then
            rm -rf "$new" "$old" || unclean=1
        fi
        if entry_is_folder "$e" && [ -d "$dst" ]; then
            tree_clean "$e" "$dst"
        fi
    done
}

# program_put, program_undo, program_clean: the program's part of the
# walks over the tree, on NEW_APP and OLD_APP as the walks use the hidden
# names of an entry. The program goes in after the whole tree.
program_put() {
    if [ -e "$APP" ]; then
        ln "$APP" "$OLD_APP" || return 1
    fi
    mv -f "$NEW_APP" "$APP"
}
program_undo() {
    if [ -e "$NEW_APP" ]; then
        # Never renamed in; the copy goes last.
        rm -f "$OLD_APP" "$NEW_APP" || unput=1
    elif [ -e "$OLD_APP" ]; then
        if ! mv -f "$OLD_APP" "$APP"; then
            echo "TQ310 not put back"
            unput=1
        fi
    fi
}
program_clean() {
    if [ -e "$OLD_APP" ]; then
        rm -f "$OLD_APP" || unclean=1
    fi
}

# walk_undo TREE: puts back every target of the walk over TREE and the
# program, then ends the journal; false, with the journal kept, when
# something could not be put back.
walk_undo() {
    unput=""
    tree_undo "$1" "$SYS" top
    program_undo
    if [ -n "$unput" ]; then
        echo "put back rootfs failed"
        return 1
    fi
    # Back on the disk before the journal goes, and the record of a refusal
    # before the journal it was made for.
    sync
    rm -f "$REFUSED" "$REFUSED_RUN" || return 1
    rm -f "$RENAMING" || return 1
    sync
    # A tag without a journal means nothing; it goes so that a staging that
    # stays is as it was staged.
    rm -f "$WALK_TAG"
}

# put_back TREE: walk_undo TREE; when the journal stays, the refusal is
# recorded for the program.
put_back() {
    walk_undo "$1" && return 0
    if [ -e "$RENAMING" ]; then
        if ! touch "$REFUSED" && ! touch "$REFUSED_RUN"; then
            echo "record of the refusal failed"
        fi
        sync
    fi
    return 1
}

# walk_clean TREE: removes every hidden name of the walk over TREE, then
# the journal; false, with the journal kept, when a name stays.
walk_clean() {
    unclean=""
    tree_clean "$1" "$SYS" top
    program_clean
    if [ -n "$unclean" ]; then
        echo "clean rootfs failed"
        return 1
    fi
    sync
    rm -f "$CLEANING" || return 1
    sync
    rm -f "$WALK_TAG"
}

# settle_walk: finishes, by the journal, an install that a power cut or a
# failure left in its walk, before anything is copied; false when the walk
# could not be finished, and then nothing may be installed. Renames under
# way are put back, a clean is finished; neither needs the staged program,
# only the walk's tree. A journal whose tree is gone (the program staged
# another upgrade since) is kept while renames were under way, as the old
# files are still kept only under their hidden names; a clean without its
# tree is given up: what it leaves is never read again, and the next walk
# over those names removes them first.
settle_walk() {
    if [ -e "$RENAMING" ]; then
        if [ ! -f "$WALK_TAG" ]; then
            echo "rootfs: install cut short, its staging is gone"
            return 1
        fi
        echo "rootfs: put back an install cut short"
        put_back "$UPGRADE/rootfs"
    elif [ -e "$CLEANING" ]; then
        if [ ! -f "$WALK_TAG" ]; then
            echo "rootfs: clean without its staging given up"
            rm -f "$CLEANING" || return 1
            sync
            return 0
        fi
        echo "rootfs: finish the clean of an install"
        walk_clean "$UPGRADE/rootfs"
    fi
}

# unstage TREE: takes back the copies of an install with TREE before
# anything of it is renamed in (no journal stands yet), the tag of its walk
# first.
unstage() {
    rm -f "$WALK_TAG"
    tree_clean "$1" "$SYS" top
    rm -f "$NEW_APP"
}

# apply_staged SUM: installs the staged program (whose sum is SUM) and the
# staged tree. The firmware goes aside first; the program and the tree are
# copied beside their targets and checked while the old ones are still in
# place; then the tree and the program are renamed into place and the
# firmware put back. False at the first step that fails, with everything
# as it was, unless only the firmware could not be put back, or the names
# that keep the old files could not all be removed: the next start then
# finishes that (the journal says so), and the upgrade stays staged until
# it has.
apply_staged() {
    # Firmware that cannot be set aside stays in place and the install goes
    # on: should it then fail, the old program flashes the firmware, but
    # giving up here would always let it.
    hold_firmware
    tree=""
    [ ! -d "$UPGRADE/rootfs" ] || tree="$UPGRADE/rootfs"
    copy_program "$UPGRADE/TQ310" "$1" || return 1
    if [ -n "$tree" ]; then
        echo "Upgrade rootfs"
        # What a walk given up left (no journal names it any more).
        if { [ -e "$OLD_APP" ] && ! rm -f "$OLD_APP"; } || ! tree_stage "$tree" "$SYS" top || ! touch "$WALK_TAG"; then
            echo "copy rootfs failed"
            unstage "$tree"
            return 1
        fi
    fi
    # The copies reach the disk before any of them is renamed in, and so
    # does the journal.
    sync
    if [ -z "$tree" ]; then
        if ! mv -f "$NEW_APP" "$APP"; then
            rm -f "$NEW_APP"
            return 1
        fi
    else
        if ! touch "$RENAMING"; then
            echo "install rootfs failed"
            unstage "$tree"
            return 1
        fi
        sync
        if ! tree_put "$tree" "$SYS" top || ! program_put || ! mv -f "$RENAMING" "$CLEANING"; then
            echo "install rootfs failed"
            put_back "$tree"
            return 1
        fi
        sync
        walk_clean "$tree" || return 1
    fi
    if [ -f "$MCU_HELD" ] && [ ! -e "$MCU" ]; then
        mv -f "$MCU_HELD" "$MCU" || return 1
    fi
    return 0
}

echo "Start AutoStart.sh"
pause 5

# Through PATH (env), so that the system's kill is used, not the shell's.
for pid in $(pidof TQ310); do
    env kill -9 "$pid"
done

usb=""
if [ -f "$SYS/mnt/usb/sda1/TQ310Admin/TQ310" ]; then
    echo "usbPath1"
    usb="$SYS/mnt/usb/sda1/TQ310Admin"
elif [ -f "$SYS/mnt/usb/sdb1/TQ310Admin/TQ310" ]; then
    echo "usbPath2"
    usb="$SYS/mnt/usb/sdb1/TQ310Admin"
elif [ -f "$SYS/mnt/usb/sdc1/TQ310Admin/TQ310" ]; then
    echo "usbPath3"
    usb="$SYS/mnt/usb/sdc1/TQ310Admin"
fi

# An install that its journal says was cut short is finished first, then
# what a cut short copy left goes.
settle_walk
settled=$?
if [ -e "$NEW_APP" ]; then
    rm -f "$NEW_APP"
fi
# A staged tree goes in only with the program staged beside it. One without
# it (a factory reset kept it for a put-back alone, or a cut or a refused
# removal left it after its walk) no start installs, and once no journal
# stands no walk needs it either: the start that ends the journal removes
# it, and every later one tries again until it is gone.
if [ ! -e "$RENAMING" ] && [ ! -e "$CLEANING" ] && [ -d "$UPGRADE/rootfs" ] && [ ! -f "$UPGRADE/TQ310" ]; then
    echo "delete rootfs"
    rm -rf "$UPGRADE/rootfs" || echo "delete rootfs failed"
fi

if [ "$settled" -ne 0 ]; then
    # Nothing goes in over a walk that is not finished; a staged upgrade is
    # kept for the next start.
    if [ -f "$UPGRADE/TQ310" ]; then
        echo "Upgrade TQ310 failed"
        hold_firmware
    fi
    sync
elif [ -n "$usb" ]; then
    md5_matches "$usb/TQ310" "$usb/MD5"
    checked=$?
    if [ "$checked" -eq 0 ]; then
        if copy_program "$usb/TQ310" "$expected" && mv -f "$NEW_APP" "$APP"; then
            sync
        fi
        pause 1
    elif [ "$checked" -ne 2 ]; then
        echo "TQ310 file error"
    fi
elif [ -f "$UPGRADE/TQ310" ]; then
    echo "check md5"
    md5_matches "$UPGRADE/TQ310" "$UPGRADE/MD5"
    checked=$?
    if [ "$checked" -eq 2 ]; then
        # No sum, no verdict: kept for the next start.
        hold_firmware
        sync
    elif [ "$checked" -eq 0 ]; then
        echo "Upgrade TQ310"
        if apply_staged "$expected"; then
            # Everything installed reaches the disk before anything staged
            # goes; the staged program goes last, as it is what makes the
            # next start install again.
            sync
            pause 5
            if [ -d "$UPGRADE/rootfs" ]; then
                echo "delete rootfs"
                rm -rf "$UPGRADE/rootfs"
            fi
            echo "delete TQ310"
            rm -f "$UPGRADE/TQ310"
            sync
        else
            # Kept for the next start.
            echo "Upgrade TQ310 failed"
            sync
        fi
    else
        echo "TQ310 file error"
        # Hidden entries at its top are kept ("*" skips them).
        for entry in "$UPGRADE"/*; do
            if [ -e "$entry" ] || [ -L "$entry" ]; then
                rm -rf "$entry"
            fi
        done
        sync
    fi
fi

if [ -f "$SYS/qt5.9.sh" ]; then
    . "$SYS/qt5.9.sh"
fi

if [ ! -f "$SYS/etc/pointercal" ]; then
    ts_calibrate
    reboot
fi

export LD_LIBRARY_PATH="$ROOT/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"

ulimit -c unlimited
if [ -d "$SYS/proc/sys/kernel" ]; then
    echo "$ROOT/Dump/dump-%e-%t" > "$SYS/proc/sys/kernel/core_pattern"
fi

echo "Start TQ310"
chmod +x "$APP"
"$APP" &
