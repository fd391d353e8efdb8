# bash completion for ds1tool: its commands, each command's options, the
# values of render's --map and --layers, and file names where a command takes a file
# (map files, JSON text, PNG pictures; map files and folders, any number of
# them, where a command takes FILE...); nothing for other values and tile
# names. Installed into bash-completion's folder, which loads it when
# ds1tool is first completed.

_ds1tool()
{
    local cur prev words cword
    _init_completion || return

    # each command's options, and what its arguments after the name are, in
    # order: ds1 (a map file), json, png, file (any file), number; ds1... as
    # the last, any number of map files and folders
    local -A options=(
        [info]="--jobs --quiet"
        [check]="--jobs --quiet"
        [drag]="--map --from --to --move"
        [set]="--map --at --props"
        [fill]="--map --at --with --every"
        [draw]="--map --with --line --rect"
        [area]="--map --at"
        [paste]="--map --at"
        [flip]="--map --at --vertical"
        [rotate]="--map --at --anticlockwise"
        [show]="--map"
        [diff]="--png"
        [render]="--map --cell --beneath --layers --strength"
        [new]="--size --maps --type --act"
        [header]="--type --act"
        [resize]="--size --offset"
        [maps]="--maps --order"
        [find]="--props --map --count --total --files --jobs --quiet"
        [replace]="--props --with --map --in-place --dry-run --jobs --quiet"
        [stats]="--map --prop --total --jobs --quiet"
        [merge]="-o --favour --png"
    )
    local -A arguments=(
        [info]="ds1..."
        [check]="ds1..."
        [copy]="ds1 ds1"
        [cell]="ds1 number number number"
        [drag]="ds1 ds1"
        [set]="ds1 ds1"
        [fill]="ds1 ds1"
        [draw]="ds1 ds1"
        [area]="ds1"
        [paste]="ds1 ds1 file"
        [flip]="ds1 ds1"
        [rotate]="ds1 ds1"
        [show]="ds1"
        [export-raw]="ds1 file"
        [export-filtered]="ds1 file"
        [dump]="ds1 json"
        [build]="json ds1"
        [diff]="ds1 ds1"
        [render]="ds1 png"
        [new]="ds1"
        [header]="ds1 ds1"
        [names]="ds1 ds1"
        [resize]="ds1 ds1"
        [maps]="ds1 ds1"
        [find]="ds1..."
        [replace]="ds1 ds1"
        [stats]="ds1..."
        [merge]="ds1 ds1 ds1"
    )
    # the options that take a value
    local valued="--map --from --to --at --props --with --prop --png --cell --beneath --layers --strength --line --rect --size --maps --type --act --offset --order --jobs --favour -o"

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "${!arguments[*]} --help --version" -- "$cur"))
        return
    fi
    local command=${words[1]}
    [[ -v arguments[$command] ]] || return

    case $prev in
        --png)
            _filedir png
            return
            ;;
        --map | --layers)
            [[ $command == render ]] && COMPREPLY=($(compgen -W all -- "$cur"))
            return
            ;;
        --favour)
            COMPREPLY=($(compgen -W "ours theirs" -- "$cur"))
            return
            ;;
        -o)
            _filedir ds1
            return
            ;;
        --*)
            [[ " $valued " == *" $prev "* ]] && return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${options[$command]-}" -- "$cur"))
        return
    fi

    # the how-manieth argument this word is, not counting options and their values
    local i n=0
    for ((i = 2; i < cword; i++)); do
        if [[ " $valued " == *" ${words[i]} "* ]]; then
            ((i++))
        elif [[ ${words[i]} != -* ]]; then
            ((n++))
        fi
    done
    local kinds=(${arguments[$command]})
    local kind=${kinds[n]-}
    # replace --in-place and --dry-run take FILE... where replace takes FILE OUT
    [[ $command == replace && (" ${words[*]} " == *" --in-place "* || " ${words[*]} " == *" --dry-run "*) ]] &&
        kind=ds1...
    [[ -z $kind && ${kinds[-1]} == *... ]] && kind=${kinds[-1]}
    case $kind in
        ds1 | ds1... | json | png) _filedir "${kind%...}" ;;
        file) _filedir ;;
    esac
} &&
    complete -F _ds1tool ds1tool
