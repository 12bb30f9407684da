/*
 * Keeps constant name-to-caption tables and looks them up in both directions, comparing names and
 * captions without case. A value table is found from a property type name through kValueTables.
 * displayOfValue, valueOfDisplay and valueListFor build on that lookup and return the text
 * unchanged when the type has no table or no entry matches. The element* functions at the end
 * combine these for one inspector row: whether the row is shown, its caption and its value text.
 */
#include "propedit/DisplayVocabulary.h"

#include "graphics/TFont.h"

#include <QObject>

namespace {

// Besides giving captions, this table decides which properties appear at all: showsElementProperty
// shows a property only when its name is found here, with TFontName-typed properties as the one
// exception.
constexpr TNameMapEntry kPropertyCaptions[] = {
    {"Left", "X坐标"}, {"Top", "Y坐标"}, {"Width", "宽度"},
    {"Height", "高度"}, {"Caption", "文字内容"}, {"PictureName", "图片文件"},
    {"Font", "设置字体格式"}, {"Charset", "字符集"}, {"FontName", "字体名称"},
    {"Size", "大小"}, {"Style", "字形"}, {"Effect", "设置字体特效"},
    {"Direction", "文字排列方向"}, {"Alignment", "文字水平对齐"}, {"Layout", "文字垂直对齐"},
    {"Color", "颜色"}, {"FillColor", "背景填充颜色"}, {"StratAlpha", "颜色起始不透明度"},
    {"EndAlpha", "颜色结束不透明度"}, {"GradualStyle", "颜色渐变方式"}, {"Border", "边距"},
    {"Offset", "文字偏移"}, {"AutoSize", "自动大小"}, {"UserVisible", "是否可见"},
    {"VisibleCondition", "指定可见条件"}, {"Locked", "是否锁定"}, {"OutLineVisible", "是否显示边框"},
    {"OutLineColor", "边框颜色"}, {"Proportional", "是否保持高宽比率"}, {"Stretch", "允许拉伸图像"},
    {"RotateAngle", "图像旋转角度"}, {"HorzMirror", "水平镜像显示"}, {"VertMirror", "垂直镜像显示"},
    {"RollMode", "文字滚动方式"}, {"Step", "滚动速度"}, {"PageInterval", "静止显示时间/秒"},
    {"MarqueeLace", "设置滚动花边"}, {"LaceStyle", "花边样式"}, {"BeginColor", "起始颜色"},
    {"EndColor", "结束颜色"}, {"Alpha", "不透明度"}, {"GradualMode", "颜色渐变模式"},
    {"GraduaWidth", "颜色渐变宽度"}, {"Rows", "灯光每列个数"}, {"Cols", "灯光每行个数"},
    {"RowSpacing", "行间隔距离"}, {"ColSpacing", "列间隔距离"}, {"TransformMode", "灯光变换模式"},
    {"ReverseTrans", "反向变换"}, {"TransInterval", "变换间隔时间(毫秒)"}, {"LightStyle", "灯光外观设置"},
    {"LightShape", "灯光样式"}, {"Brightness", "灯光亮度"}, {"OutLineAlpha", "描边线不透明度"},
    {"BorderLineAlpha", "边框线不透明度"}, {"ColorItems", "灯光颜色设置"}, {"OnlyDisplayFrame", "只显示外边框灯光"},
};

// Used both for set value texts (through replaceNames) and for the captions of set-element rows,
// whose names are these identifiers.
constexpr TNameMapEntry kFontStyles[] = {
    {"fsBold", "粗体"}, {"fsItalic", "斜体"}, {"fsUnderLine", "下划线"}, {"fsStrikeout", "删除线"},
};

constexpr TNameMapEntry kCommands[] = {
    {"MainButton", "抽奖按钮"}, {"OpenTask", "打开当前抽奖任务"}, {"NewTask", "重新开始抽奖任务"},
    {"CloseTask", "关闭抽奖任务"}, {"AddedLottery", "补抽中奖名额"}, {"AddTempPrize", "增加临时奖项"},
    {"UndoWinners", "撤消最后一轮抽奖"}, {"InvalidWinners", "作废中奖名额"}, {"ShowWinners", "显示中奖名单"},
    {"PauseWinners", "暂停中奖名单"}, {"CloseWinners", "关闭中奖名单"}, {"PrintWinners", "打印中奖名单"},
    {"Setup", "系统选项设置"}, {"UserListEdit", "抽奖名单管理"}, {"WinningListEdit", "中奖名单管理"},
    {"Minimizate", "最小化抽奖系统"}, {"CloseSoft", "退出抽奖系统"}, {"LockScreen", "锁定屏幕"},
    {"ShowPlayer", "显示音响控制器"}, {"MusicOpen", "打开音乐文件"}, {"MusicPlayPause", "音乐播放/暂停切换"},
    {"MusicStop", "停止播放音乐"}, {"IncVolume", "增大音量"}, {"DecVolume", "减小音量"},
    {"Mute", "静音开关"}, {"WindowMode", "全屏/窗口模式切换"}, {"PrevPrize", "转到上一奖项"},
    {"NextPrize", "转到下一奖项"}, {"ChoicePrize", "转到指定奖项"},
};

// "False" and "True" are the texts TDFSetElemPropEditor produces and accepts, so set-element rows
// show 否 and 是.
constexpr TNameMapEntry kBoolean[] = {{"False", "否"}, {"True", "是"}};

// Keys are matched against the whole value text, without case. A colour whose text is spelled
// differently from these keys keeps its raw text.
constexpr TNameMapEntry kColors[] = {
    {"$00000000", "黑色"}, {"$00C0C0C0", "银色"}, {"$00808080", "灰色"}, {"$00FFFFFF", "白色"},
    {"$00000080", "栗色"}, {"$000000FF", "红色"}, {"$00800080", "紫色"}, {"$00FF00FF", "紫红色"},
    {"$004080FF", "橙色"}, {"$008000FF", "桃红色"}, {"$0000FFFF", "黄色"}, {"$00008000", "绿色"},
    {"$0000FF00", "浅绿色"}, {"$00008080", "橄榄绿"}, {"$00800000", "海军蓝"}, {"$00FF0000", "蓝色"},
    {"$00808000", "蓝绿色"}, {"$00FFFF00", "浅蓝色"},
};

constexpr TNameMapEntry kFormatDirection[] = {{"fdHorizontal", "水平排列"}, {"fdVertical", "垂直排列"}};

constexpr TNameMapEntry kAlignment[] = {
    {"taLeftJustify", "左对齐"}, {"taRightJustify", "右对齐"}, {"taCenter", "水平居中"},
};

constexpr TNameMapEntry kTextLayout[] = {{"tlTop", "上对齐"}, {"tlBottom", "下对齐"}, {"tlCenter", "垂直居中"}};

constexpr TNameMapEntry kGradualStyle[] = {
    {"gsHorizontal", "水平渐变"}, {"gsVertical", "垂直渐变"}, {"gsHorCenter", "左右到中间渐变"},
    {"gsVerCenter", "上下到中间渐变"}, {"gsLeftDiagonal", "左对角线渐变"}, {"gsRightDiagonal", "右对角线渐变"},
    {"gsRadial", "径向渐变"},
};

constexpr TNameMapEntry kRollMode[] = {
    {"rdShiftLeft", "循环左移滚动"}, {"rdShiftUpward", "循环上移滚动"}, {"rdSubPageLeft", "分页左移滚动"},
    {"rdSubPageUpward", "分页上移滚动"}, {"rdLeftRight", "左右来回滚动"}, {"rdUpDown", "上下来回滚动"},
};

constexpr TNameMapEntry kLaceStyle[] = {
    {"lsNone", "不显示花边"}, {"lsStyle1", "花边样式1"}, {"lsStyle2", "花边样式2"}, {"lsStyle3", "花边样式3"},
    {"lsStyle4", "花边样式4"}, {"lsStyle5", "花边样式5"}, {"lsStyle6", "花边样式6"}, {"lsStyle7", "花边样式7"},
};

constexpr TNameMapEntry kGradualMode[] = {
    {"gmHorizontal", "水平渐变"}, {"gmVertical", "垂直渐变"}, {"gmLeftDiagonal", "左对角渐变"},
    {"gmRightDiagonal", "右对角渐变"},
};

constexpr TNameMapEntry kVisibleCondition[] = {
    {"vcAlways", "总是可见"}, {"vcRunTask", "执行抽奖任务时可见"}, {"vsShowWinner", "显示中奖名单时可见"},
    {"vcTaskOrShowWinner", "执行抽奖任务或中奖名单可见"}, {"vcUnRunTask", "执行抽奖任务时隐藏"},
    {"vsUnShowWinner", "显示中奖名单时隐藏"}, {"vcUnTaskOrShowWinner", "执行抽奖任务或中奖名单隐藏"},
};

constexpr TNameMapEntry kTransformMode[] = {
    {"tmLeftRight", "左右变换"}, {"tmTopBottom", "上下变换"}, {"tmLeftDiagonal", "左对角变换"},
    {"tmRightDiagonal", "右对角变换"}, {"tmLeftRightMid", "左右到中间变换"}, {"tmTopBottomMid", "上下到中间变换"},
    {"tmAroundMid", "四边到中间变换"}, {"tmLeftDiagMid", "左对角到中间变换"}, {"tmRightDiagMid", "右对角到中间变换"},
    {"tmDiagonalMid", "四周对角到中间变换"}, {"tmRandom", "随机变换"},
};

constexpr TNameMapEntry kLightShape[] = {
    {"lsRectangle", "矩形"}, {"lsCircular", "圆形"}, {"lsDiamond", "菱形"}, {"lsDiamonds", "钻石"},
    {"lsHeart", "爱心"}, {"lsFiveStar", "五角星"}, {"lsStaticText", "静止文字"}, {"lsDynamicText", "滚动文字"},
};

// Pairs a property type name with its value table. valueTable compares the type name exactly, so
// case matters here, unlike the name lookups.
struct TypeTable {
    const char* type;
    std::span<const TNameMapEntry> table;
};

const TypeTable kValueTables[] = {
    {"Boolean", kBoolean},
    {"TColor", kColors},
    {"TFormatDirection", kFormatDirection},
    {"TAlignment", kAlignment},
    {"TTextLayout", kTextLayout},
    {"TGradualStyle", kGradualStyle},
    {"TRollMode", kRollMode},
    {"TLaceStyle", kLaceStyle},
    {"TGradualMode", kGradualMode},
    {"TVisibleCondition", kVisibleCondition},
    {"TTransformMode", kTransformMode},
    {"TLightShape", kLightShape},
};

// Captions are stored as UTF-8 bytes and decoded again on each call.
QString caption(const TNameMapEntry& e)
{
    return QString::fromUtf8(e.Caption);
}

// True when the type's own name matches, or when any class in its meta-object chain has that name.
// With a null Class only the name is checked.
bool classIs(const TDFPropType& type, const char* name)
{
    if (type.Name == name)
        return true;
    for (const QMetaObject* m = type.Class; m; m = m->superClass())
        if (qstrcmp(m->className(), name) == 0)
            return true;
    return false;
}

} // namespace

namespace DisplayVocabulary {

std::span<const TNameMapEntry> propertyCaptions() { return kPropertyCaptions; }
std::span<const TNameMapEntry> fontStyleCaptions() { return kFontStyles; }
std::span<const TNameMapEntry> commandCaptions() { return kCommands; }

// Linear search in which the first matching type wins. An unknown type gives an empty span, and an
// empty span makes every lookup below miss.
std::span<const TNameMapEntry> valueTable(const QByteArray& propType)
{
    for (const TypeTable& t : kValueTables)
        if (propType == t.type)
            return t.table;
    return {};
}

// Returns the first matching entry. On a miss `result` is left as it was.
bool captionOfName(const QString& name, std::span<const TNameMapEntry> table, QString& result)
{
    for (const TNameMapEntry& e : table)
        if (name.compare(QLatin1String(e.Name), Qt::CaseInsensitive) == 0) {
            result = caption(e);
            return true;
        }
    return false;
}

// The reverse direction, also taking the first match. The name is returned with the table's own
// spelling, not the spelling that was typed.
bool nameOfCaption(const QString& captionText, std::span<const TNameMapEntry> table, QString& name)
{
    for (const TNameMapEntry& e : table)
        if (captionText.compare(caption(e), Qt::CaseInsensitive) == 0) {
            name = QString::fromLatin1(e.Name);
            return true;
        }
    return false;
}

// Matches the name anywhere in the text, not as a whole word, and replaces only its first
// occurrence. For example "[fsBold,fsItalic]" becomes "[粗体,斜体]".
QString replaceNames(QString text, std::span<const TNameMapEntry> table)
{
    for (const TNameMapEntry& e : table) {
        const QLatin1String name(e.Name);
        // Each later search runs on the text as already changed by the earlier entries.
        const int at = text.indexOf(name, 0, Qt::CaseInsensitive);
        if (at >= 0)
            text.replace(at, name.size(), caption(e));
    }
    return text;
}

// displayOfValue("TAlignment", "taCenter") gives "水平居中". The same text passed with a type that has
// no table comes back unchanged.
QString displayOfValue(const QByteArray& propType, const QString& valueText)
{
    QString shown;
    return captionOfName(valueText, valueTable(propType), shown) ? shown : valueText;
}

// valueOfDisplay("Boolean", "是") gives "True". Text that matches no caption is handed on as typed.
QString valueOfDisplay(const QByteArray& propType, const QString& displayText)
{
    QString name;
    return nameOfCaption(displayText, valueTable(propType), name) ? name : displayText;
}

// Entries are appended to `list`, which is never cleared.
bool valueListFor(const QByteArray& propType, QStringList& list)
{
    const std::span<const TNameMapEntry> table = valueTable(propType);
    if (table.empty())
        return false;
    // Only colours get "caption=name" pairs, such as "黑色=$00000000". Every other type lists bare
    // captions.
    const bool colors = propType == "TColor";
    for (const TNameMapEntry& e : table)
        list << (colors ? caption(e) + QLatin1Char('=') + QLatin1String(e.Name) : caption(e));
    return true;
}

// Checked in this order. Any class outside these three shows an empty text.
QString displayOfObjectValue(const TDFPropType& propType)
{
    if (classIs(propType, "TFont"))
        return QStringLiteral("(双击设置字体)");
    if (classIs(propType, "TAEffect"))
        return QStringLiteral("(双击设置字体特效)");
    if (classIs(propType, "TColorItems"))
        return QStringLiteral("(双击设置灯光颜色)");
    return {};
}

// Only the TFontStyles type is rewritten; every other set's text is passed through.
QString displayOfSetValue(const QByteArray& propType, const QString& valueText)
{
    if (propType == "TFontStyles")
        return replaceNames(valueText, kFontStyles);
    return valueText;
}

// A font's Height row is hidden even though "Height" has a caption, because it is tested before
// the caption lookup.
bool showsElementProperty(const QObject* object, const TPropInfo& prop)
{
    if (prop.TypeName == "TFontName")
        return true;
    if (qobject_cast<const TFont*>(object) && prop.Name == "Height")
        return false;
    QString unused;
    return captionOfName(QString::fromLatin1(prop.Name), kPropertyCaptions, unused);
}

QString elementPropertyCaption(const TDFPropType& propType, const QString& name)
{
    QString result;
    // A TFontName-typed property is captioned as "FontName" whatever its own name is, so a font's
    // Name row shows "字体名称".
    if (propType.Name == "TFontName" && captionOfName(QStringLiteral("FontName"), kPropertyCaptions, result))
        return result;
    // The font-style lookup covers set-element rows, which are named after the set's identifiers,
    // for example fsBold shown as 粗体.
    if (captionOfName(name, kPropertyCaptions, result) || captionOfName(name, kFontStyles, result))
        return result;
    return name;
}

// The order matters: object types first, then sets, then the plain value tables.
QString elementValueText(const TDFPropType& propType, const QString& valueText)
{
    if (propType.IsClass())
        return displayOfObjectValue(propType);
    if (propType.IsSet())
        return displayOfSetValue(propType.Name, valueText);
    return displayOfValue(propType.Name, valueText);
}

} // namespace DisplayVocabulary
