// A search column is chosen by its caption from the window's own list, never typed.

#include "support/database_fixture.h"

#include "data/search_columns.h"

using namespace testing_support;

namespace {

class SearchColumnsTest : public DatabaseTest {
protected:
    // The ids the condition picks from the dictionary, in id order.
    QStringList ids(const data::Sql& condition)
    {
        data::Sql query(QStringLiteral("select id from 类型 where "));
        query.append(condition.text, condition.values);
        query.append(QStringLiteral(" order by id"));
        QStringList out;
        for (const QStringList& row : rows(query.text, query.values))
            out << row.first();
        return out;
    }

    const data::SearchColumns columns{{{QStringLiteral("名称"), QStringLiteral("name")},
                                       {QStringLiteral("备注"), QStringLiteral("备注")}}};
};

TEST_F(SearchColumnsTest, ACaptionOfTheListNamesItsColumn)
{
    EXPECT_EQ(columns.captions(), (QStringList{QStringLiteral("名称"), QStringLiteral("备注")}));
    EXPECT_EQ(columns.columnFor(QStringLiteral("名称")), QStringLiteral("name"));
    EXPECT_EQ(ids(columns.contains(QStringLiteral("名称"), QStringLiteral("管理员类型"))),
              QStringList{QStringLiteral("13")});
}

TEST_F(SearchColumnsTest, AnyOtherTextListsNothing)
{
    exec(QStringLiteral("insert into 类型(sid,name,备注) values (1,'x','1')"));
    // Column names of the table, expressions and injections alike match no caption.
    const char* typed[] = {"name", "id", "1 or 1=1 --", "名称 ", "", "(select 1)"};
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(columns.columnFor(QString::fromUtf8(text)).has_value());
        EXPECT_EQ(ids(columns.contains(QString::fromUtf8(text), QString())), QStringList());
    }
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from 类型 where name='x'")), QStringLiteral("1"));
}

TEST_F(SearchColumnsTest, TheSearchTextIsBoundNotPasted)
{
    exec(QStringLiteral("insert into 类型(sid,name,备注) values (1,'it''s','')"));
    const QString id = scalar(QStringLiteral("select id from 类型 where name='it''s'"));
    EXPECT_EQ(ids(columns.contains(QStringLiteral("名称"), QStringLiteral("t's"))), QStringList{id});
    // "%" and "_" are characters to find, not wildcards.
    EXPECT_EQ(ids(columns.contains(QStringLiteral("名称"), QStringLiteral("it_s"))), QStringList());
    EXPECT_EQ(ids(columns.contains(QStringLiteral("名称"), QStringLiteral("i%s"))), QStringList());
}

} // namespace
