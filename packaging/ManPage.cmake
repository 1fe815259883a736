# Writes the manual page torvek(1) from the program's own --help, so that the
# two never disagree. Run at build time:
#   cmake -DPROGRAM=<torvek> -DVERSION=<x.y.z> -DOUTPUT=<torvek.1> -P ManPage.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${result}")
endif()

# roff: a backslash is written \e, a minus \-, and a line may not start
# with a control character.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")

file(WRITE ${OUTPUT} ".TH TORVEK 1 \"\" \"torvek ${VERSION}\" \"Torvek\"
.nh
.SH NAME
torvek \\- рабочее место материального учёта склада
.SH SYNOPSIS
.B torvek
[\\fIКОМАНДА\\fR] [\\fIПАРАМЕТРЫ\\fR]
.SH DESCRIPTION
Торвек ведёт материальный учёт склада на базе данных Firebird 3:
справочники материалов и контрагентов, остатки, приход и расход,
закрытие отчётного периода, первичные документы и ведомости,
инвентаризацию и обмен данными между складами по почте.
.PP
Без команды запускается рабочее место; команды ниже работают без окна.
.PP
.nf
${help}.fi
.SH FILES
.TP
.I ~/.local/share/Torvek/
папка данных станции (\\fB$XDG_DATA_HOME/Torvek\\fR): папки обмена UpdDB,
UpdProc и UpdExe, отклонённая почта, программа обновления, временные файлы
и демонстрационная база; другую папку задаёт ключ \\fBlaDataPath_Caption\\fR
раздела [Main] файла настроек
.TP
.I ~/.config/Torvek/torvek.ini
файл настроек, когда в папку программы нельзя писать
.TP
.I /usr/share/torvek/sql/
сценарии базы данных и шаги её обновления (\\fBtorvek db upgrade\\fR)
.TP
.I /usr/share/torvek/Templates/
шаблоны электронных таблиц
.SH SEE ALSO
.BR isql\\-fb (1),
.BR gbak (1)
")
